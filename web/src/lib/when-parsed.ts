/**
 * Runs `then` once the parser has put in what `ready` looks for. The observer's callback runs at
 * the end of the parser's task that did so, before the next frame, so an inline script at the top
 * of the page can act on what follows it without waiting for the stylesheet or the entry script.
 */
export function whenParsed(doc: Document, ready: () => boolean, then: () => void): void {
  const observer = new MutationObserver(() => {
    if (!ready()) return
    observer.disconnect()
    then()
  })
  observer.observe(doc.documentElement, { childList: true, subtree: true })
}
