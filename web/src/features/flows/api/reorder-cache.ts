import type { OrderEntry } from './flow-types'

interface Ordered {
  id: string
  order_index: number | null
}

/**
 * The cached list with each listed row at its new position; with `sort`, re-sorted by position
 * (a missing position counts as 0), otherwise in its old order with only the values changed.
 */
export function applyOrder<Row extends Ordered>(rows: Row[], entries: OrderEntry[], sort: boolean): Row[] {
  const position = new Map(entries.map((entry) => [entry.id, entry.order_index]))
  const next = rows.map((row) => {
    const order = position.get(row.id)
    return order === undefined ? row : { ...row, order_index: order }
  })
  return sort ? next.sort((a, b) => (a.order_index ?? 0) - (b.order_index ?? 0)) : next
}

/** A cached list with the row of that id merged with the changes; other data is left as it is. */
export function mergeIntoList(data: unknown, id: string, changes: object): unknown {
  if (!Array.isArray(data)) return data
  return data.map((row: unknown) =>
    typeof row === 'object' && row !== null && (row as { id?: unknown }).id === id
      ? { ...row, ...changes }
      : row,
  )
}
