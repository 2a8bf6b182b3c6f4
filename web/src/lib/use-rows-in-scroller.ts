import { useVirtualizer } from '@tanstack/react-virtual'
import { useLayoutEffect, useRef, useState, type Key, type RefObject } from 'react'

interface RowsInScrollerOptions {
  count: number
  /** The page's scrolling element, which the rows are placed in. */
  scroller: RefObject<HTMLElement | null>
  getKey: (index: number) => Key
  estimateSize: number
  overscan: number
  gap?: number
}

/**
 * The rows of a list inside a page's own scroll, of which only those near the window are drawn,
 * with the heights of the spacers that stand for the others above and below. What stands above the
 * list can change height with the page's draws, so the list's place is read after each of them and
 * when the window changes size; it is kept unless it moved.
 */
export function useRowsInScroller<List extends HTMLElement, Row extends Element>({
  count,
  scroller,
  getKey,
  estimateSize,
  overscan,
  gap,
}: RowsInScrollerOptions) {
  const list = useRef<List>(null)
  const [scrollMargin, setScrollMargin] = useState<number | null>(null)
  const [, redraw] = useState(0)
  // eslint-disable-next-line react-hooks/exhaustive-deps -- read after every draw on purpose
  useLayoutEffect(() => {
    const element = list.current
    const parent = scroller.current
    if (!element) return
    // A list drawn with its page (rows already in the cache) runs this before the page's scroller
    // is attached: once the draw is done the scroller is there, so draw again.
    if (!parent) return redraw((n) => n + 1)
    const margin = element.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop
    setScrollMargin((known) => (known === null || Math.abs(margin - known) >= 1 ? margin : known))
  })
  useLayoutEffect(() => {
    const resized = () => redraw((n) => n + 1)
    window.addEventListener('resize', resized)
    return () => window.removeEventListener('resize', resized)
  }, [])
  // eslint-disable-next-line react-hooks/incompatible-library -- the rows draw again on each of its changes
  const virtualizer = useVirtualizer<HTMLElement, Row>({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimateSize,
    getItemKey: getKey,
    overscan,
    gap,
    enabled: scrollMargin !== null,
    scrollMargin: scrollMargin ?? 0,
    initialRect: { width: 0, height: window.innerHeight },
  })
  const items = virtualizer.getVirtualItems()
  const first = items[0]
  const last = items.at(-1)
  const margin = virtualizer.options.scrollMargin
  return {
    list,
    items,
    measure: virtualizer.measureElement,
    before: first ? first.start - margin : 0,
    after: last ? virtualizer.getTotalSize() - (last.end - margin) : 0,
  }
}
