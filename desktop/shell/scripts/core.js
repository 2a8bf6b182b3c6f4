// The shell's script interface as the global __SHELL__: the bridge call, channels, events, the
// application and the current window.
;(() => {
  const internals = window.__SHELL_INTERNALS__
  if (!internals || window.__SHELL__) return
  const invoke = internals.invoke

  class Channel {
    #id
    onmessage = () => {}
    constructor(onmessage) {
      if (onmessage) this.onmessage = onmessage
      this.#id = internals.transformCallback((message) => this.onmessage(message))
    }
    get id() {
      return this.#id
    }
    toJSON() {
      return `__CHANNEL__:${this.#id}`
    }
  }

  const currentLabel = internals.metadata.currentWindow.label

  const listen = async (event, handler, options = {}) => {
    const target = options.target ?? { kind: 'Any' }
    const id = await invoke('plugin:event|listen', {
      event,
      target,
      handler: internals.transformCallback(handler),
    })
    return () => invoke('plugin:event|unlisten', { event, eventId: id })
  }

  const once = async (event, handler, options = {}) => {
    const unlisten = await listen(
      event,
      (data) => {
        unlisten()
        handler(data)
      },
      options,
    )
    return unlisten
  }

  const windowCommand = (command, args = {}) =>
    invoke(`plugin:window|${command}`, { label: currentLabel, ...args })

  const currentWindow = Object.freeze({
    label: currentLabel,
    title: () => windowCommand('title'),
    innerSize: () => windowCommand('inner_size'),
    outerSize: () => windowCommand('outer_size'),
    innerPosition: () => windowCommand('inner_position'),
    outerPosition: () => windowCommand('outer_position'),
    scaleFactor: () => windowCommand('scale_factor'),
    isMaximized: () => windowCommand('is_maximized'),
    isFocused: () => windowCommand('is_focused'),
    theme: () => windowCommand('theme'),
    setBadgeCount: (value) => windowCommand('set_badge_count', { value }),
    startDragging: () => windowCommand('start_dragging'),
    toggleMaximize: () => windowCommand('internal_toggle_maximize'),
  })

  // Members cannot be replaced; each service's script adds its own (see api_*.js).
  const shell = {}
  const members = {
    core: Object.freeze({
      invoke,
      Channel,
      transformCallback: internals.transformCallback,
    }),
    event: Object.freeze({
      listen,
      once,
      emit: (event, payload) => invoke('plugin:event|emit', { event, payload }),
      emitTo: (target, event, payload) => invoke('plugin:event|emit_to', { target, event, payload }),
    }),
    app: Object.freeze({
      getVersion: () => invoke('plugin:app|version'),
      getName: () => invoke('plugin:app|name'),
      getIdentifier: () => invoke('plugin:app|identifier'),
      getShellVersion: () => invoke('plugin:app|shell_version'),
    }),
    window: Object.freeze({ getCurrentWindow: () => currentWindow }),
  }
  for (const [name, value] of Object.entries(members))
    Object.defineProperty(shell, name, { value, enumerable: true })
  Object.defineProperty(window, '__SHELL__', {
    value: shell,
    writable: false,
    configurable: false,
  })
})()
