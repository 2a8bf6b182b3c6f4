// The shell service's script interface, as __SHELL__.shell.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.shell) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:shell|' + name, args)
  Object.defineProperty(shell, 'shell', {
    value: Object.freeze({
      open: command('open'),
    }),
    enumerable: true,
  })
})()
