// The http service's script interface, as __SHELL__.http.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.http) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:http|' + name, args)
  Object.defineProperty(shell, 'http', {
    value: Object.freeze({
      fetch: command('fetch'),
      fetchCancel: command('fetch_cancel'),
      fetchSend: command('fetch_send'),
      fetchReadBody: command('fetch_read_body'),
      fetchCancelBody: command('fetch_cancel_body'),
    }),
    enumerable: true,
  })
})()
