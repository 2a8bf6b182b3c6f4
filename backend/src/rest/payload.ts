import { restError } from './errors'

export type JsonObject = Record<string, unknown>

function isObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

/** The JSON body of a write; an empty body is an empty object. */
export function parseJsonBody(text: string): unknown {
  if (text.trim() === '') return {}
  try {
    return JSON.parse(text)
  } catch {
    throw restError(400, 'PGRST102', 'Empty or invalid json')
  }
}

/** Rows to insert: one object or an array of objects. */
export function insertRows(body: unknown): JsonObject[] {
  if (isObject(body)) return [body]
  if (Array.isArray(body) && body.every(isObject)) return body
  throw restError(400, 'PGRST102', 'Empty or invalid json')
}

/**
 * The columns a write sets: `columns=` when given, else the keys of the first row, which every
 * other row must share.
 */
export function payloadColumns(rows: JsonObject[], columns: string[] | null): string[] {
  if (columns) return [...new Set(columns)]
  const first = Object.keys(rows[0] ?? {})
  const key = [...first].sort().join('\u0000')
  for (const row of rows) {
    if (Object.keys(row).sort().join('\u0000') !== key)
      throw restError(400, 'PGRST102', 'All object keys must match')
  }
  return first
}

/** The changes of an update: one object. */
export function updateObject(body: unknown): JsonObject {
  if (isObject(body)) return body
  throw restError(400, 'PGRST102', 'Empty or invalid json')
}

/** Named arguments of a procedure call: a JSON object. */
export function argumentObject(body: unknown): JsonObject {
  if (isObject(body)) return body
  throw restError(400, 'PGRST102', 'Empty or invalid json')
}
