import { replaceEqualDeep } from '@tanstack/react-query'
import type { OrderEntry } from './flow-types'

interface Ordered {
  id: string
  order_index: number | null
}

/** The cached list with each listed row at its new position, re-sorted (a missing position counts as 0). */
export function applyOrder<Row extends Ordered>(rows: Row[], entries: OrderEntry[]): Row[] {
  const position = new Map(entries.map((entry) => [entry.id, entry.order_index]))
  const next = rows.map((row) => {
    const order = position.get(row.id)
    return order === undefined ? row : { ...row, order_index: order }
  })
  return next.sort((a, b) => (a.order_index ?? 0) - (b.order_index ?? 0))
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

/**
 * A list read again, with every row whose id was already cached and whose content is unchanged
 * kept as the cached object, wherever it now stands (the default sharing compares by position,
 * which after a reorder pairs different rows). Unchanged rows keep their identity, so what draws
 * them is not drawn again; a list equal in order and content is the cached list itself.
 */
export function shareRowsById(cached: unknown, next: unknown): unknown {
  if (!Array.isArray(cached) || !Array.isArray(next)) return replaceEqualDeep(cached, next)
  const before = new Map<unknown, unknown>()
  for (const row of cached) if (isRow(row)) before.set(row.id, row)
  let same = cached.length === next.length
  const shared = next.map((row: unknown, index) => {
    const kept = isRow(row) && before.has(row.id) ? replaceEqualDeep(before.get(row.id), row) : row
    if (kept !== cached[index]) same = false
    return kept
  })
  return same ? cached : shared
}

function isRow(value: unknown): value is { id: unknown } {
  return typeof value === 'object' && value !== null && 'id' in value
}
