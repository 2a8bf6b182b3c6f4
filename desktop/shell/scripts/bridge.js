// The page's side of the shell bridge. Runs at document start in the top frame only; the key
// lives in this closure so only code of this page can send commands.
;(() => {
  if (window.__SHELL_INTERNALS__) return
  const key = __SHELL_BRIDGE_KEY__
  const label = __SHELL_WINDOW_LABEL__
  const handler = window.webkit.messageHandlers.shellBridge
  const post = handler.postMessage.bind(handler)
  const callbacks = new Map()

  const newCallbackId = () => {
    const buf = new Uint32Array(1)
    do {
      crypto.getRandomValues(buf)
    } while (buf[0] === 0 || callbacks.has(buf[0]))
    return buf[0]
  }

  const transformCallback = (callback, once = false) => {
    const id = newCallbackId()
    callbacks.set(id, (data) => {
      if (once) callbacks.delete(id)
      if (callback) callback(data)
    })
    return id
  }

  const unregisterCallback = (id) => {
    callbacks.delete(id)
  }

  const runCallback = (id, data) => {
    const callback = callbacks.get(id)
    if (callback) callback(data)
  }

  const invoke = (cmd, args = {}, options = {}) => {
    let message
    try {
      message = JSON.stringify({ key, cmd, args, options })
    } catch (error) {
      return Promise.reject(String(error))
    }
    return post(message).then((text) => {
      const reply = JSON.parse(text)
      if (reply.ok) return reply.value
      throw reply.error
    })
  }

  Object.defineProperty(window, '__SHELL_INTERNALS__', {
    value: Object.freeze({
      invoke,
      transformCallback,
      unregisterCallback,
      runCallback,
      metadata: Object.freeze({
        currentWindow: Object.freeze({ label }),
        currentWebview: Object.freeze({ windowLabel: label, label }),
      }),
    }),
    writable: false,
    configurable: false,
  })
})()
