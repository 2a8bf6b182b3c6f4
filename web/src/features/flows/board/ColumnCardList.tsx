import { defaultRangeExtractor, useVirtualizer, type Range, type Virtualizer } from '@tanstack/react-virtual'
import { memo, useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react'
import { useKanbanActiveId } from '@/components/ui/kanban'
import type { FlowTask } from '@/features/flows/api/flow-types'
import { TaskCard } from './TaskCard'

// A card with a title line and its footer; cards are measured once drawn.
const CARD_ESTIMATE = 88
const CARD_GAP = 8
// Cards drawn beyond each edge of the window, so a short scroll or a keyboard step finds them ready.
const OVERSCAN = 3
// The cards a column draws in the board's first frame; the rest of the window follows in the next.
const FIRST_CARDS = 3

/**
 * A card's height as the resize observer reports it. When a card is first drawn its known (or
 * estimated) height stands until then: reading it at once would lay the page out again for each card.
 */
function measureCard(
  element: HTMLDivElement,
  entry: ResizeObserverEntry | undefined,
  instance: Virtualizer<HTMLElement, HTMLDivElement>,
): number {
  const box = entry?.borderBoxSize[0]
  if (box) return Math.round(box.blockSize)
  const key = instance.options.getItemKey(instance.indexFromElement(element))
  return instance.itemSizeCache.get(key) ?? CARD_ESTIMATE
}

// The flow's page scrolls the board up and down; a column drawn elsewhere (the drag's picture)
// scrolls with the document. Found by the page's element, not by its style: asking for computed
// styles as the columns mount would work out the page's style before its cards are in it.
const FLOW_SCROLLER = '[data-slot="flow-content"]'

function scrollParentOf(element: HTMLElement): HTMLElement | null {
  const parent = element.closest<HTMLElement>(FLOW_SCROLLER)
  if (parent) return parent
  return document.scrollingElement instanceof HTMLElement ? document.scrollingElement : null
}

/**
 * The scroller's size as its resize observer reports it, which it first does once the page is laid
 * out: read as the list mounts, it would lay the page out before its cards are drawn. The window's
 * height stands until then.
 */
function observeScrollerRect(
  instance: Virtualizer<HTMLElement, HTMLDivElement>,
  cb: (rect: { width: number; height: number }) => void,
): (() => void) | undefined {
  const element = instance.scrollElement
  if (!element) return undefined
  const observer = new ResizeObserver(() => cb({ width: element.clientWidth, height: element.clientHeight }))
  observer.observe(element)
  return () => observer.disconnect()
}

/** What every card of a column is drawn with. */
interface CardSettings {
  flowId?: string | null
  userId: string | null
  canEdit: boolean
  onHoverChange?: (taskId: string | null) => void
}

interface ColumnCardListProps extends CardSettings {
  tasks: readonly FlowTask[]
  highlightedTaskId?: string | null
}

interface PlacedCardProps extends CardSettings {
  task: FlowTask
  index: number
  offset: number
  highlighted: boolean
  measure: (element: HTMLDivElement | null) => void
}

/** One card at its place in the column; drawn again only when its task or place changes. */
const PlacedCard = memo(function PlacedCard({
  task,
  index,
  offset,
  highlighted,
  measure,
  ...settings
}: PlacedCardProps) {
  return (
    <div
      ref={measure}
      data-index={index}
      className="absolute inset-x-0 top-0"
      style={{ transform: `translateY(${offset}px)` }}
    >
      <TaskCard task={task} isHighlighted={highlighted} {...settings} />
    </div>
  )
})

/**
 * A column's cards, of which only those near the window are drawn; the card being dragged stays
 * drawn wherever it is, as the drag needs its element. A highlighted card is scrolled to first.
 */
export function ColumnCardList({ tasks, highlightedTaskId, ...settings }: ColumnCardListProps) {
  const list = useRef<HTMLDivElement>(null)
  const scroller = useRef<HTMLElement | null>(null)
  // Where the cards start in the scroll, measured once the first frame is laid out. Until then the
  // cards are placed as if they started at its top: the first frame draws only a column's first few
  // cards, which the window shows either way.
  const [scrollMargin, setScrollMargin] = useState<number | null>(null)
  useEffect(() => {
    const element = list.current
    if (!element) return
    const measure = () => {
      const parent = scroller.current
      if (!parent) return
      const margin =
        element.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop
      setScrollMargin((known) => (known === null || Math.abs(margin - known) >= 1 ? margin : known))
    }
    // Read in the next frame's callbacks, the layout it asks for is the one that frame makes anyway.
    const frame = requestAnimationFrame(measure)
    window.addEventListener('resize', measure)
    return () => {
      cancelAnimationFrame(frame)
      window.removeEventListener('resize', measure)
    }
  }, [])

  // The board's first frame shows every column with its first few cards, the next one the rest of
  // the window, and the one after that the cards beyond its edges, ready for a short scroll or a
  // keyboard step: each frame draws only part of the board.
  const [stage, setStage] = useState<'first' | 'window' | 'beyond'>('first')
  useEffect(() => {
    if (stage === 'beyond') return
    const frame = requestAnimationFrame(() => setStage(stage === 'first' ? 'window' : 'beyond'))
    return () => cancelAnimationFrame(frame)
  }, [stage])

  const activeId = useKanbanActiveId()
  const activeIndex = activeId == null ? -1 : tasks.findIndex((task) => task.id === activeId)
  const rangeExtractor = useCallback(
    (range: Range) => {
      const shown = defaultRangeExtractor(range)
      const indexes = stage === 'first' ? shown.slice(0, FIRST_CARDS) : shown
      if (activeIndex === -1 || indexes.includes(activeIndex)) return indexes
      return [...indexes, activeIndex].sort((a, b) => a - b)
    },
    [activeIndex, stage],
  )
  // eslint-disable-next-line react-hooks/incompatible-library -- the list draws again on each of its changes
  const virtualizer = useVirtualizer<HTMLElement, HTMLDivElement>({
    count: tasks.length,
    // Asked for once the list's element is in the page, in the virtualizer's layout effect.
    getScrollElement: () => (scroller.current ??= list.current && scrollParentOf(list.current)),
    estimateSize: () => CARD_ESTIMATE,
    measureElement: measureCard,
    getItemKey: (index) => tasks[index]?.id ?? index,
    gap: CARD_GAP,
    overscan: stage === 'beyond' ? OVERSCAN : 0,
    scrollMargin: scrollMargin ?? 0,
    rangeExtractor,
    initialRect: { width: 0, height: window.innerHeight },
    observeElementRect: observeScrollerRect,
    // Re-drawn in React's own time: scrolling many columns at once need not draw each in turn.
    useFlushSync: false,
  })

  const highlightedIndex = highlightedTaskId ? tasks.findIndex((task) => task.id === highlightedTaskId) : -1
  const placed = scrollMargin !== null
  useLayoutEffect(() => {
    if (highlightedIndex === -1 || !placed) return
    list.current?.scrollIntoView({ inline: 'center', block: 'nearest', behavior: 'instant' })
    virtualizer.scrollToIndex(highlightedIndex, { align: 'center' })
  }, [highlightedIndex, placed, virtualizer])

  return (
    <div
      ref={list}
      data-slot="column-cards"
      // Clipped, short of the cards' rings and shadows: a card sliding aside is drawn by the
      // compositor, which counts it as overlapping whatever is drawn after it within its clip, and
      // without one that is every card of the columns to its right.
      className="relative overflow-clip [overflow-clip-margin:4px]"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const task = tasks[item.index]
        if (!task) return null
        return (
          <PlacedCard
            key={item.key}
            task={task}
            index={item.index}
            offset={item.start - (scrollMargin ?? 0)}
            highlighted={task.id === highlightedTaskId}
            measure={virtualizer.measureElement}
            {...settings}
          />
        )
      })}
    </div>
  )
}
