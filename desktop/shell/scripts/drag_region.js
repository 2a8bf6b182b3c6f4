// Lets elements marked with data-drag-region move the window: a press starts dragging, a double
// press toggles maximisation (on macOS on release, and only if the pointer did not move).
;(() => {
  const internals = window.__SHELL_INTERNALS__
  if (!internals) return
  const invoke = internals.invoke
  const onMac = /Mac/.test(navigator.platform || navigator.userAgent)
  let pendingToggle = null

  const isDragRegion = (element) => {
    if (!element || typeof element.getAttribute !== 'function') return false
    const value = element.getAttribute('data-drag-region')
    return value !== null && value !== 'false'
  }

  const takeOver = (event) => {
    event.preventDefault()
    event.stopImmediatePropagation()
  }

  window.addEventListener(
    'mousedown',
    (event) => {
      if (event.button !== 0 || !isDragRegion(event.target)) return
      takeOver(event)
      if (event.detail === 2) {
        if (onMac) pendingToggle = { x: event.clientX, y: event.clientY }
        else invoke('plugin:window|internal_toggle_maximize')
      } else {
        pendingToggle = null
        invoke('plugin:window|start_dragging')
      }
    },
    true,
  )

  if (onMac) {
    window.addEventListener(
      'mousemove',
      (event) => {
        if (pendingToggle && (event.clientX !== pendingToggle.x || event.clientY !== pendingToggle.y))
          pendingToggle = null
      },
      true,
    )
    window.addEventListener(
      'mouseup',
      (event) => {
        if (!pendingToggle || event.button !== 0) return
        const unmoved = event.clientX === pendingToggle.x && event.clientY === pendingToggle.y
        pendingToggle = null
        if (unmoved && isDragRegion(event.target)) {
          takeOver(event)
          invoke('plugin:window|internal_toggle_maximize')
        }
      },
      true,
    )
  }
})()
