import { useLayoutEffect, type RefObject } from 'react'

/** The room the card takes at the foot of the window, read by pages that end above it. */
const CORNER_CLEARANCE_PROPERTY = '--timer-widget-clearance'
// The card's distance from the window's foot, and a gap above it.
const BELOW = 24
const ABOVE = 8

/**
 * While the card waits in its default corner, pages keep their foot free of it: the card's height
 * and margins are published on the document element, and cleared once it is dragged or goes.
 */
export function useCornerClearance(card: RefObject<HTMLElement | null>, inCorner: boolean): void {
  useLayoutEffect(() => {
    const element = card.current
    if (!inCorner || !element) return
    const root = document.documentElement
    const publish = () =>
      root.style.setProperty(CORNER_CLEARANCE_PROPERTY, `${element.offsetHeight + BELOW + ABOVE}px`)
    publish()
    const observer = new ResizeObserver(publish)
    observer.observe(element)
    return () => {
      observer.disconnect()
      root.style.removeProperty(CORNER_CLEARANCE_PROPERTY)
    }
  }, [card, inCorner])
}
