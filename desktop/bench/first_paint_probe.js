// Injected into the first-paint benchmark's programs only: reports the first frame that holds a
// sign-in form's password field and the first that holds the live form's (a frame callback runs just
// before its frame is painted), each as a time on the system clock and as the time since the page's
// navigation started. The app's prerendered screen is marked; a field outside it is the live form's.
;(() => {
  const times = {}
  const mark = (name) => {
    const sinceNavigation = performance.now()
    times[`${name}EpochMs`] = Math.round(performance.timeOrigin + sinceNavigation)
    times[`${name}SinceNavigationMs`] = Math.round(sinceNavigation)
  }
  const look = () => {
    const fields = [...document.querySelectorAll('form input[type="password"]')]
    if (fields.length && times.formShownEpochMs === undefined) mark('formShown')
    if (!fields.some((field) => !field.closest('[data-static-sign-in]'))) return requestAnimationFrame(look)
    mark('liveForm')
    console.info(`BENCH ${JSON.stringify(times)}`)
  }
  requestAnimationFrame(look)
})()
