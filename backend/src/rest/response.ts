import { restError } from './errors'

/** What a handler answers; the route turns it into an HTTP response. */
export interface RestReply {
  status: number
  body: string | null
  headers: Record<string, string>
}

export const JSON_TYPE = 'application/json; charset=utf-8'

export function jsonReply(status: number, body: string, headers: Record<string, string> = {}): RestReply {
  return { status, body, headers: { 'Content-Type': JSON_TYPE, ...headers } }
}

/** `0-9/42`, `*` where the total was not counted, `*\/42` for an empty page. */
export function contentRange(offset: number, pageCount: number, total: number | null): string {
  const totalText = total === null ? '*' : String(total)
  return pageCount > 0 ? `${offset}-${offset + pageCount - 1}/${totalText}` : `*/${totalText}`
}

/** 206 for part of a counted result, 416 for an offset past its end. */
export function readStatus(offset: number, pageCount: number, total: number | null): number {
  if (total === null) return 200
  if (offset > total) {
    throw restError(
      416,
      'PGRST103',
      'Requested range not satisfiable',
      `An offset of ${offset} was requested, but there are only ${total} rows.`,
    )
  }
  return pageCount < total ? 206 : 200
}

/** Single-object mode: exactly one row, else 406 with PGRST116. */
export function singleObject(body: string, pageCount: number): string {
  if (pageCount !== 1) {
    throw restError(
      406,
      'PGRST116',
      'Cannot coerce the result to a single JSON object',
      `The result contains ${pageCount} rows`,
    )
  }
  const parsed: unknown = JSON.parse(body)
  return JSON.stringify(Array.isArray(parsed) ? parsed[0] : parsed)
}
