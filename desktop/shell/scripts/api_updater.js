// The updater service's script interface, as __SHELL__.updater.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.updater) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:updater|' + name, args)
  Object.defineProperty(shell, 'updater', {
    value: Object.freeze({
      check: command('check'),
      download: command('download'),
      install: command('install'),
      downloadAndInstall: command('download_and_install'),
    }),
    enumerable: true,
  })
})()
