/** The message the reader is at: the first one standing wholly in the list's view, and its place. */
export interface ReadingAnchor {
  id: string
  top: number
}

export function readingAnchor(scroller: HTMLElement | null): ReadingAnchor | null {
  if (!scroller) return null
  const top = scroller.getBoundingClientRect().top
  for (const item of scroller.querySelectorAll<HTMLElement>('[data-message-id]')) {
    const at = item.getBoundingClientRect().top
    if (at >= top) return { id: item.dataset.messageId ?? '', top: at - top }
  }
  return null
}

// Long enough for the rows that came in above to be drawn and measured.
const MAX_FRAMES = 60
const STILL_FRAMES = 5

/**
 * Keeps the anchor where it stood while the rows that came in above it are measured: the list
 * places them by estimated heights first and does not always make up for their real ones, so a
 * move that outlasts a frame is put back here. It lets go once the anchor stays put, or as soon
 * as the reader scrolls.
 */
export function holdReadingAnchor(scroller: HTMLElement, anchor: ReadingAnchor): () => void {
  let frame = 0
  let still = 0
  let seen = 0
  let request = 0
  const stop = () => {
    cancelAnimationFrame(request)
    for (const type of READER_INPUT) scroller.removeEventListener(type, stop)
  }
  const step = () => {
    const item = scroller.querySelector<HTMLElement>(`[data-message-id="${CSS.escape(anchor.id)}"]`)
    if (!item || ++frame > MAX_FRAMES) return stop()
    const moved = item.getBoundingClientRect().top - scroller.getBoundingClientRect().top - anchor.top
    if (Math.abs(moved) < 0.5) {
      seen = 0
      if (++still >= STILL_FRAMES) return stop()
    } else {
      still = 0
      // The list puts back most moves itself on the next frame: only one that stays is ours.
      if (Math.abs(moved - seen) < 0.5) {
        scroller.scrollTop += moved
        seen = 0
      } else seen = moved
    }
    request = requestAnimationFrame(step)
  }
  for (const type of READER_INPUT) scroller.addEventListener(type, stop, { passive: true })
  request = requestAnimationFrame(step)
  return stop
}

const READER_INPUT = ['wheel', 'touchstart', 'keydown', 'pointerdown'] as const
