// The dialog service's script interface, as __SHELL__.dialog.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.dialog) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:dialog|' + name, args)
  Object.defineProperty(shell, 'dialog', {
    value: Object.freeze({
      ask: command('ask'),
      confirm: command('confirm'),
      message: command('message'),
      open: command('open'),
      save: command('save'),
    }),
    enumerable: true,
  })
})()
