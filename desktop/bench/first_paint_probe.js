// Injected into the first-paint benchmark's programs only: reports the first frame that holds the
// sign-in form's password field (a frame callback runs just before its frame is painted), as a time
// on the system clock and as the time since the page's navigation started.
;(() => {
  const look = () => {
    if (!document.querySelector('form input[type="password"]')) return requestAnimationFrame(look)
    const sinceNavigation = performance.now()
    const shownAt = Math.round(performance.timeOrigin + sinceNavigation)
    console.info(
      `BENCH ${JSON.stringify({ formShownEpochMs: shownAt, sinceNavigationMs: Math.round(sinceNavigation) })}`,
    )
  }
  requestAnimationFrame(look)
})()
