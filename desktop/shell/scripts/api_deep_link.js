// The deep-link service's script interface, as __SHELL__.deepLink.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.deepLink) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:deep-link|' + name, args)
  Object.defineProperty(shell, 'deepLink', {
    value: Object.freeze({
      getCurrent: command('get_current'),
    }),
    enumerable: true,
  })
})()
