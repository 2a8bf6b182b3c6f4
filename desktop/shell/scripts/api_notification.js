// The notification service's script interface, as __SHELL__.notification.
;(() => {
  const shell = window.__SHELL__
  if (!shell || shell.notification) return
  const invoke = shell.core.invoke
  const command =
    (name) =>
    (args = {}) =>
      invoke('plugin:notification|' + name, args)
  Object.defineProperty(shell, 'notification', {
    value: Object.freeze({
      isPermissionGranted: command('is_permission_granted'),
      requestPermission: command('request_permission'),
      sendNotification: command('notify'),
    }),
    enumerable: true,
  })
})()
