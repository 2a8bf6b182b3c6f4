import { useVirtualizer } from '@tanstack/react-virtual'
import { useLayoutEffect, useRef, useState, type ReactNode, type Ref, type RefObject } from 'react'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'

// Each drawn row is measured; the estimate only places the others.
const ROW_ESTIMATE = 66
const ROW_GAP = 8
const OVERSCAN = 8

interface MemberListProps {
  members: readonly WorkspaceMember[]
  /** The page's scrolling element, which the rows are placed in. */
  scroller: RefObject<HTMLElement | null>
  row: (member: WorkspaceMember, index: number, measure: Ref<HTMLLIElement>) => ReactNode
}

/**
 * The members' rows, of which only those near the window are drawn: a large team has a thousand,
 * and drawing every row's role menu and buttons kept the page blank for seconds.
 */
export function MemberList({ members, scroller, row }: MemberListProps) {
  const list = useRef<HTMLUListElement>(null)
  const [scrollMargin, setScrollMargin] = useState<number | null>(null)
  // The line above the list can change height (a longer name wraps), so its place is read after
  // each draw; it is kept unless it moved.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- read after every draw on purpose
  useLayoutEffect(() => {
    const element = list.current
    const parent = scroller.current
    if (!element || !parent) return
    const margin = element.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop
    setScrollMargin((known) => (known === null || Math.abs(margin - known) >= 1 ? margin : known))
  })
  // eslint-disable-next-line react-hooks/incompatible-library -- the rows draw again on each of its changes
  const virtualizer = useVirtualizer<HTMLElement, HTMLLIElement>({
    count: members.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_ESTIMATE,
    getItemKey: (index) => members[index]?.id ?? index,
    overscan: OVERSCAN,
    gap: ROW_GAP,
    enabled: scrollMargin !== null,
    scrollMargin: scrollMargin ?? 0,
    initialRect: { width: 0, height: window.innerHeight },
  })
  const items = virtualizer.getVirtualItems()
  const first = items[0]
  const last = items.at(-1)
  const before = first ? first.start - virtualizer.options.scrollMargin : 0
  const after = last ? virtualizer.getTotalSize() - (last.end - virtualizer.options.scrollMargin) : 0
  return (
    <ul ref={list} className="flex flex-col *:mb-2">
      {before > 0 ? <li aria-hidden style={{ height: before, marginBottom: 0 }} /> : null}
      {items.map((item) => {
        const member = members[item.index]
        return member ? row(member, item.index, virtualizer.measureElement) : null
      })}
      {after > 0 ? <li aria-hidden style={{ height: after, marginBottom: 0 }} /> : null}
    </ul>
  )
}
