// Injected into the window test build only. First: reports how the page first showed itself,
// whether the sign-in screen it carries was in place, with the stored marks on the document, before
// the entry script took it over, and every script the content policy blocked on the way.
;(() => {
  const report = (name, value) => console.info(`E2E ${JSON.stringify({ name, value })}`)
  const marks = () => {
    const root = document.documentElement
    return {
      className: root.className,
      lang: root.lang,
      dir: root.dir,
      staticSignIn: document.querySelector('[data-static-sign-in]:not(template)') !== null,
    }
  }
  const blocked = []
  document.addEventListener('securitypolicyviolation', (event) =>
    blocked.push(`${event.effectiveDirective} ${event.blockedURI}`),
  )
  requestAnimationFrame(() => report('first-frame', marks()))
  let seen = false
  const watch = new MutationObserver(() => {
    const now = marks()
    if (now.staticSignIn && !seen) {
      seen = true
      report('static-sign-in', now)
    }
    if (
      !now.staticSignIn &&
      document.querySelector(':is(#root, [data-early-sign-in]):not([hidden]) [data-slot="login-form"]')
    ) {
      watch.disconnect()
      report('taken-over', { afterStaticScreen: seen, blocked })
    }
  })
  watch.observe(document, { subtree: true, childList: true })
})()

// Then: plays the person at the update card. It presses "Update now" once the card offers it and
// "Restart now" once the update is installed, and reports every text the card shows on the console,
// which the test build copies to its standard output.
// The program started again by "Restart now" reports that and ends; so does a program whose card
// shows a refused update.
;(() => {
  const report = (name, value) => console.info(`E2E ${JSON.stringify({ name, value })}`)
  const exit = () => window.__SHELL_INTERNALS__.invoke('plugin:process|exit', { code: 0 })
  if (localStorage.getItem('e2e.restartPressed')) {
    localStorage.removeItem('e2e.restartPressed')
    report('restarted', true)
    void exit()
    return
  }
  const pressed = new Set()
  let lastText = ''
  const look = () => {
    const card = document.querySelector('[data-slot="update-notifier"]')
    if (!card) return
    const text = card.textContent.trim()
    if (text !== lastText) report('card', (lastText = text))
    for (const button of card.querySelectorAll('button')) {
      const label = button.textContent.trim()
      if (pressed.has(label) || !['Update now', 'Restart now'].includes(label)) continue
      pressed.add(label)
      if (label === 'Restart now') localStorage.setItem('e2e.restartPressed', '1')
      report('pressed', label)
      button.click()
    }
    if (text.includes('The update was refused')) void exit()
  }
  new MutationObserver(look).observe(document, { subtree: true, childList: true, characterData: true })
})()
