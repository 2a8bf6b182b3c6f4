// The process service's script interface, as __SHELL__.process.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.process) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:process|' + name, args)
  Object.defineProperty(shell, 'process', {
    value: Object.freeze({
      exit: command('exit'),
      relaunch: command('restart'),
    }),
    enumerable: true,
  })
})()
