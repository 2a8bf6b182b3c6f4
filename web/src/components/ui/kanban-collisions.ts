import {
  closestCenter,
  getFirstCollision,
  pointerWithin,
  rectIntersection,
  type ClientRect,
  type CollisionDetection,
  type DroppableContainer,
  type UniqueIdentifier,
} from '@dnd-kit/core'

type CollisionArgs = Parameters<CollisionDetection>[0]
type Rects = CollisionArgs['droppableRects']

/**
 * The drop targets' rects as plain numbers, each read once and kept until something scrolls. The
 * library's rects work their scroll offsets out anew on every read of a side, reading every
 * scrolling ancestor's position, which lays the page out first wherever it changed since.
 */
export function createRectReader() {
  let known = new WeakMap<ClientRect, ClientRect>()
  return {
    forget() {
      known = new WeakMap()
    },
    /** The rects of the given targets only. */
    of(rects: Rects, containers: readonly DroppableContainer[]): Rects {
      const plain = new Map<UniqueIdentifier, ClientRect>()
      for (const container of containers) {
        const rect = rects.get(container.id)
        if (!rect) continue
        let read = known.get(rect)
        if (!read) {
          const { top, left, width, height } = rect
          read = { top, left, width, height, right: left + width, bottom: top + height }
          known.set(rect, read)
        }
        plain.set(container.id, read)
      }
      return plain
    },
  }
}

/** Where a dragged card would go on a board of columns, looking at few targets. */
export interface BoardTargets {
  read: ReturnType<typeof createRectReader>
  isColumn: (id: UniqueIdentifier) => boolean
  /** A column's cards, in order. */
  cardsOf: (column: UniqueIdentifier) => readonly UniqueIdentifier[]
}

const among = (args: CollisionArgs, read: BoardTargets['read'], containers: DroppableContainer[]) => ({
  ...args,
  droppableContainers: containers,
  droppableRects: read.of(args.droppableRects, containers),
})

/**
 * The target under a dragged card: the column under the pointer, or else the one the card overlaps
 * most; then the card of that column under the pointer, or else its card nearest the dragged one's
 * centre; an empty column itself. A dragged column goes to the nearest column.
 */
export function boardTarget(args: CollisionArgs, { read, isColumn, cardsOf }: BoardTargets) {
  const columns = args.droppableContainers.filter((container) => isColumn(container.id))
  if (isColumn(args.active.id)) return getFirstCollision(closestCenter(among(args, read, columns)), 'id')
  const column =
    getFirstCollision(pointerWithin(among(args, read, columns)), 'id') ??
    getFirstCollision(rectIntersection(among(args, read, columns)), 'id')
  if (column == null) return null
  const ids = new Set(cardsOf(column))
  const cards = args.droppableContainers.filter((container) => ids.has(container.id))
  if (cards.length === 0) return column
  return (
    getFirstCollision(pointerWithin(among(args, read, cards)), 'id') ??
    getFirstCollision(closestCenter(among(args, read, cards)), 'id') ??
    column
  )
}
