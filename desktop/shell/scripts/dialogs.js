// The page's alert and confirm show the system's dialogs; confirm answers a promise of the choice.
;(() => {
  const internals = window.__SHELL_INTERNALS__
  if (!internals) return
  const invoke = internals.invoke
  const text = (message) => (message === undefined ? '' : String(message))

  window.alert = (message) => {
    invoke('plugin:dialog|message', { message: text(message) }).catch((error) => {
      console.warn('Could not show the message:', error)
    })
  }
  window.confirm = (message) => invoke('plugin:dialog|confirm', { message: text(message) })
})()
