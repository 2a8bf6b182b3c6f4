import type { UniqueIdentifier } from '@dnd-kit/core'

/** The place a dragged item took: its column before and after, and the item it now stands before (none: the end). */
export interface KanbanItemMove {
  item: UniqueIdentifier
  from: UniqueIdentifier
  to: UniqueIdentifier
  before: UniqueIdentifier | null
}

/** Column id to the ids of its items, in order. */
export type KanbanPlaces = Record<UniqueIdentifier, readonly UniqueIdentifier[]>

function locate(
  places: KanbanPlaces,
  item: UniqueIdentifier,
): { column: UniqueIdentifier; index: number } | null {
  for (const [column, items] of Object.entries(places)) {
    const index = items.indexOf(item)
    if (index !== -1) return { column, index }
  }
  return null
}

/**
 * The move a drag made, from the places shown when it started to those at the drop; none when the
 * item is back where it was. The place is the shown item that follows it, so a host that shows
 * only some items can put it between the two it was dropped between.
 */
export function itemMoveOf(
  start: KanbanPlaces,
  end: KanbanPlaces,
  item: UniqueIdentifier,
): KanbanItemMove | null {
  const from = locate(start, item)
  const to = locate(end, item)
  if (!from || !to) return null
  if (from.column === to.column && from.index === to.index) return null
  return { item, from: from.column, to: to.column, before: end[to.column]?.[to.index + 1] ?? null }
}
