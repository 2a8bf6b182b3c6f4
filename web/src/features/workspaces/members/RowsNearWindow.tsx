import type { Key, ReactNode, Ref, RefObject } from 'react'
import { useRowsInScroller } from '@/lib/use-rows-in-scroller'

// Each drawn row is measured; the estimate only places the others.
const ROW_GAP = 8
const OVERSCAN = 8

interface RowsNearWindowProps<Item> {
  items: readonly Item[]
  getKey: (item: Item) => Key
  estimateSize: number
  /** The page's scrolling element, which the rows are placed in. */
  scroller: RefObject<HTMLElement | null>
  /** The row's element takes `measure` as its ref and `index` as its `data-index`. */
  row: (item: Item, index: number, measure: Ref<HTMLLIElement>) => ReactNode
}

/**
 * A list of the members page, of which only the rows near the window are drawn: a large team has a
 * thousand members and many pending requests and invitations, and drawing every row's menus and
 * buttons kept the page blank for seconds.
 */
export function RowsNearWindow<Item>({
  items,
  getKey,
  estimateSize,
  scroller,
  row,
}: RowsNearWindowProps<Item>) {
  const {
    list,
    items: drawn,
    measure,
    before,
    after,
  } = useRowsInScroller<HTMLUListElement, HTMLLIElement>({
    count: items.length,
    scroller,
    getKey: (index) => {
      const item = items[index]
      return item === undefined ? index : getKey(item)
    },
    estimateSize,
    overscan: OVERSCAN,
    gap: ROW_GAP,
  })
  return (
    <ul ref={list} className="flex flex-col *:mb-2">
      {before > 0 ? <li aria-hidden style={{ height: before, marginBottom: 0 }} /> : null}
      {drawn.map((slot) => {
        const item = items[slot.index]
        return item === undefined ? null : row(item, slot.index, measure)
      })}
      {after > 0 ? <li aria-hidden style={{ height: after, marginBottom: 0 }} /> : null}
    </ul>
  )
}
