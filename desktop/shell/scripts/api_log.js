// The log service's script interface, as __SHELL__.log.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.log) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:log|' + name, args)
  Object.defineProperty(shell, 'log', {
    value: Object.freeze({
      log: command('log'),
    }),
    enumerable: true,
  })
})()
