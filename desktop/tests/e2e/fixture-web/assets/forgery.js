// A sandboxed frame gets no key; all it can do is post to the message handler itself.
const send = (key) =>
  window.webkit.messageHandlers.shellBridge
    .postMessage(JSON.stringify({ key, cmd: 'plugin:app|version', args: {} }))
    .then(
      (text) => text,
      (error) => 'error: ' + error,
    )
let stolen = null
try {
  stolen = parent.__SHELL_INTERNALS__ ? 'reachable' : 'absent'
} catch {
  stolen = 'blocked'
}
Promise.all([send(''), send('00000000000000000000000000000000')]).then((answers) =>
  parent.postMessage(
    { frame: 'sandboxed', internals: typeof window.__SHELL_INTERNALS__, stolen, answers },
    '*',
  ),
)
