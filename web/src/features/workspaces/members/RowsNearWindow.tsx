import type { ReactNode, Ref, RefObject } from 'react'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { useRowsInScroller } from '@/lib/use-rows-in-scroller'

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
  const { list, items, measure, before, after } = useRowsInScroller<HTMLUListElement, HTMLLIElement>({
    count: members.length,
    scroller,
    getKey: (index) => members[index]?.id ?? index,
    estimateSize: ROW_ESTIMATE,
    overscan: OVERSCAN,
    gap: ROW_GAP,
  })
  return (
    <ul ref={list} className="flex flex-col *:mb-2">
      {before > 0 ? <li aria-hidden style={{ height: before, marginBottom: 0 }} /> : null}
      {items.map((item) => {
        const member = members[item.index]
        return member ? row(member, item.index, measure) : null
      })}
      {after > 0 ? <li aria-hidden style={{ height: after, marginBottom: 0 }} /> : null}
    </ul>
  )
}
