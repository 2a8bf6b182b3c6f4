// Injected into the first-paint benchmark's programs only: reports, as a time on the system clock,
// the first frame that holds the sign-in form's password field (a frame callback runs just before
// its frame is painted).
;(() => {
  const look = () => {
    if (!document.querySelector('form input[type="password"]')) return requestAnimationFrame(look)
    const shownAt = Math.round(performance.timeOrigin + performance.now())
    console.info(`BENCH ${JSON.stringify({ formShownEpochMs: shownAt })}`)
  }
  requestAnimationFrame(look)
})()
