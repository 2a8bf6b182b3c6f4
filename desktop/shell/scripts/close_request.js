// Run by the shell, as the body of an async function, when the person asks to close the window:
// WebKit sends the page no "pagehide" when the last window goes, so the page hears the request as
// the event "shell:close-requested" and hands the work it must finish (marking its person offline)
// to `waitUntil`. The shell closes the window once that work settles, or after a moment at most.
const waits = []
window.dispatchEvent(
  new CustomEvent('shell:close-requested', { detail: { waitUntil: (work) => waits.push(work) } }),
)
await Promise.allSettled(waits)
