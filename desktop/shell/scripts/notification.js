// Replaces the page's Notification with one that shows desktop notifications through the shell's
// notification service. Nothing is drawn by the page itself.
;(() => {
  const internals = window.__SHELL_INTERNALS__
  if (!internals) return
  const invoke = internals.invoke
  const onWindows = /Windows/.test(navigator.userAgent)

  let permission = 'default'
  const fromGranted = (granted) => (granted === true ? 'granted' : granted === false ? 'denied' : 'default')
  const fromRequest = (answer) =>
    answer === 'prompt' || answer === 'prompt-with-rationale' ? 'default' : answer

  class ShellNotification extends EventTarget {
    #options
    constructor(title, options = {}) {
      super()
      this.#options = Object.freeze({
        ...(options ?? {}),
        title: String(title),
      })
      invoke('plugin:notification|notify', { options: this.#options }).catch((error) => {
        console.warn('Desktop notification failed:', error)
      })
    }
    get title() {
      return this.#options.title
    }
    get body() {
      return this.#options.body ?? ''
    }
    get icon() {
      return this.#options.icon ?? ''
    }
    get tag() {
      return this.#options.tag ?? ''
    }
    get data() {
      return this.#options.data ?? null
    }
    close() {}

    static get permission() {
      return permission
    }
    static set permission(_value) {
      throw new Error('Readonly property')
    }
    static async requestPermission() {
      const answer = await invoke('plugin:notification|request_permission')
      permission = fromRequest(answer)
      return answer
    }
  }

  Object.defineProperty(window, 'Notification', {
    value: ShellNotification,
    writable: false,
    configurable: true,
  })

  // Windows reads "denied" until the page asks; elsewhere the service's current answer counts.
  if (onWindows) {
    permission = 'denied'
  } else {
    invoke('plugin:notification|is_permission_granted').then(
      (granted) => {
        permission = fromGranted(granted)
      },
      () => {
        permission = 'denied'
      },
    )
  }
})()
