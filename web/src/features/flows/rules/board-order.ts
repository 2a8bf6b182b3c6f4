import type { OrderEntry } from '@/features/flows/api/flow-types'

/** What the board needs of a card to place it. */
export interface PlacedCard {
  id: string
  column_id: string
  order_index: number
  created_at: string
}

/** The one write a drop gives: the card, its column, and the shown card it now stands before (none: the end). */
export interface CardMove {
  taskId: string
  columnId: string
  beforeTaskId: string | null
}

/** Stored order inside a column: position, then age, then id, as the backend breaks ties. */
export function compareCards(a: PlacedCard, b: PlacedCard): number {
  return (
    a.order_index - b.order_index ||
    (a.created_at < b.created_at ? -1 : a.created_at > b.created_at ? 1 : 0) ||
    (a.id < b.id ? -1 : a.id > b.id ? 1 : 0)
  )
}

/** Each column's cards in stored order, only those that pass the filter; every column has a list. */
export function cardsByColumn<Card extends PlacedCard>(
  columnIds: readonly string[],
  cards: readonly Card[],
  passes: (card: Card) => boolean = () => true,
): Record<string, Card[]> {
  const byColumn: Record<string, Card[]> = Object.fromEntries(columnIds.map((id) => [id, []]))
  for (const card of cards) if (passes(card)) byColumn[card.column_id]?.push(card)
  for (const list of Object.values(byColumn)) list.sort(compareCards)
  return byColumn
}

/**
 * The flow's cards as the backend stores them after the move: the card in its new place and every
 * card of the columns involved numbered 0, 1, 2 ... over the whole column, shown or not.
 */
export function applyCardMove<Card extends PlacedCard>(cards: readonly Card[], move: CardMove): Card[] {
  const moving = cards.find((card) => card.id === move.taskId)
  if (!moving) return [...cards]
  const target = cards
    .filter((card) => card.column_id === move.columnId && card.id !== move.taskId)
    .sort(compareCards)
  const anchor = move.beforeTaskId === null ? -1 : target.findIndex((card) => card.id === move.beforeTaskId)
  target.splice(anchor === -1 ? target.length : anchor, 0, moving)
  const placed = new Map<string, { column_id: string; order_index: number }>()
  target.forEach((card, index) => placed.set(card.id, { column_id: move.columnId, order_index: index }))
  if (moving.column_id !== move.columnId)
    cards
      .filter((card) => card.column_id === moving.column_id && card.id !== move.taskId)
      .sort(compareCards)
      .forEach((card, index) => placed.set(card.id, { column_id: card.column_id, order_index: index }))
  return cards.map((card) => {
    const place = placed.get(card.id)
    return place && (place.column_id !== card.column_id || place.order_index !== card.order_index)
      ? { ...card, ...place }
      : card
  })
}

/** The position for a new column or card: after the highest stored one, whatever is shown. */
export function nextFreeIndex(rows: readonly { order_index: number | null }[]): number {
  return rows.reduce((next, row) => Math.max(next, (row.order_index ?? -1) + 1), 0)
}

/** The columns in this order as reorder entries, numbered from 0. */
export function columnOrderEntries(columnIds: readonly string[]): OrderEntry[] {
  return columnIds.map((id, order_index) => ({ id, order_index }))
}
