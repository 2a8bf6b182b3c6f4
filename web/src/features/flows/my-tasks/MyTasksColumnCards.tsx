import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual'
import { useCallback, useLayoutEffect, useRef, useState, type FocusEvent, type RefObject } from 'react'
import type { MyTask } from '@/features/flows/api/flow-types'
import { MyTaskCard } from './MyTaskCard'
import { useMyTasksScroller } from './my-tasks-scroller'

// A card with its title, its timer and, when it has one, its description line; cards are measured
// once drawn, so the guess only places those not yet seen.
const CARD_ESTIMATE = 84
const CARD_SECOND_LINE = 24
const CARD_GAP = 8
// Cards drawn beyond each edge of the window, so a short scroll or a tab to the next card finds them.
const OVERSCAN = 3
// A column further than this many window heights from the window draws no card at all.
const NEAR_WINDOWS = 0.5

/**
 * Where the list starts in the home's scroll, and whether it is near enough the window to draw.
 * The home stacks every flow in that one scroll, so a list's place moves whenever anything above
 * it grows or shrinks: the scroll's contents are watched.
 */
function useScrollPlace(list: RefObject<HTMLDivElement | null>, scroller: HTMLElement | null) {
  const [margin, setMargin] = useState<number | null>(null)
  const [near, setNear] = useState(false)
  useLayoutEffect(() => {
    const element = list.current
    if (!element || !scroller) return
    const measure = () => {
      const box = element.getBoundingClientRect()
      const view = scroller.getBoundingClientRect()
      const place = box.top - view.top + scroller.scrollTop
      setMargin((known) => (known === null || Math.abs(place - known) >= 1 ? place : known))
      // Known at once for the first frame; the observer follows the scrolling afterwards.
      const reach = view.height * NEAR_WINDOWS
      setNear(box.top < view.bottom + reach && box.bottom > view.top - reach)
    }
    measure()
    const nearness = new IntersectionObserver(([entry]) => setNear(!!entry?.isIntersecting), {
      root: scroller,
      rootMargin: `${NEAR_WINDOWS * 100}% 0px`,
    })
    nearness.observe(element)
    const resizes = new ResizeObserver(measure)
    for (const child of scroller.children) resizes.observe(child)
    window.addEventListener('resize', measure)
    return () => {
      nearness.disconnect()
      resizes.disconnect()
      window.removeEventListener('resize', measure)
    }
  }, [list, scroller])
  return { margin, near }
}

/**
 * A column's cards on the home, of which only those near the window are drawn. The card holding the
 * keyboard focus stays drawn when it scrolls away, so the focus is not lost with it.
 */
export function MyTasksColumnCards({
  tasks,
  flowId,
  workspaceSlug,
}: {
  tasks: readonly MyTask[]
  flowId: string
  workspaceSlug: string
}) {
  const list = useRef<HTMLDivElement>(null)
  const scroller = useMyTasksScroller()
  const { margin, near } = useScrollPlace(list, scroller)
  const [focusedIndex, setFocusedIndex] = useState(-1)
  const rangeExtractor = useCallback(
    (range: Range) => {
      const shown = defaultRangeExtractor(range)
      if (focusedIndex === -1 || shown.includes(focusedIndex)) return shown
      return [...shown, focusedIndex].sort((a, b) => a - b)
    },
    [focusedIndex],
  )
  // eslint-disable-next-line react-hooks/incompatible-library -- the list draws again on each of its changes
  const virtualizer = useVirtualizer<HTMLElement, HTMLDivElement>({
    count: tasks.length,
    getScrollElement: () => scroller,
    estimateSize: (index) => {
      const task = tasks[index]
      return CARD_ESTIMATE + (task?.description || task?.due_date ? CARD_SECOND_LINE : 0)
    },
    getItemKey: (index) => tasks[index]?.id ?? index,
    gap: CARD_GAP,
    overscan: OVERSCAN,
    enabled: margin !== null,
    scrollMargin: margin ?? 0,
    rangeExtractor,
    initialRect: { width: 0, height: window.innerHeight },
    useFlushSync: false,
  })

  const indexOf = (event: FocusEvent<HTMLDivElement>) => {
    const card = (event.target as Element).closest<HTMLElement>('[data-index]')
    return card ? Number(card.dataset.index) : -1
  }

  return (
    <div
      ref={list}
      data-slot="my-tasks-column-cards"
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
      onFocus={(event) => setFocusedIndex(indexOf(event))}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget)) setFocusedIndex(-1)
      }}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const task = tasks[item.index]
        if (!task || (!near && item.index !== focusedIndex)) return null
        return (
          <div
            key={item.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            className="absolute inset-x-0 top-0"
            style={{ transform: `translateY(${item.start - (margin ?? 0)}px)` }}
          >
            <MyTaskCard task={task} flowId={flowId} workspaceSlug={workspaceSlug} />
          </div>
        )
      })}
    </div>
  )
}
