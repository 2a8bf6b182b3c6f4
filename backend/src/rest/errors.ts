import type { ContentfulStatusCode } from 'hono/utils/http-status'
import type { CallerRole } from '../roles'
import { DatabaseUnavailable } from '../db/unavailable'
import { HttpError, UNAVAILABLE_MESSAGE } from '../http/errors'
import { GrammarError } from './grammar/cursor'

/** An error in the shape the REST service answers: `{code, details, hint, message}`. */
export function restError(
  status: ContentfulStatusCode,
  code: string,
  message: string,
  details: unknown = null,
  hint: string | null = null,
): HttpError {
  return new HttpError(status, { code, details, hint, message })
}

interface DatabaseErrorLike {
  code: string
  message: string
  detail?: string
  hint?: string
}

function isDatabaseError(err: unknown): err is DatabaseErrorLike {
  if (!(err instanceof Error)) return false
  const code = (err as { code?: unknown }).code
  // SQLSTATEs are five characters of digits and capital letters; node errors (ECONNRESET) are not.
  return typeof code === 'string' && /^[0-9A-Z]{5}$/.test(code) && 'severity' in err
}

/** The HTTP status the hosted service gives a database error. */
export function statusForSqlState(code: string, role: CallerRole): ContentfulStatusCode {
  const exact: Record<string, ContentfulStatusCode> = {
    '23503': 409,
    '23505': 409,
    '25006': 405,
    '53400': 500,
    '57P01': 503,
    P0001: 400,
    '42883': 404,
    '42P01': 404,
    '42P17': 500,
  }
  if (code === '42501') return role === 'anon' ? 401 : 403
  const found = exact[code]
  if (found) return found
  if (code.startsWith('PT')) {
    const status = Number(code.slice(2))
    return status >= 200 && status <= 599 && status !== 204 && status !== 304
      ? (status as ContentfulStatusCode)
      : 500
  }
  const byClass: Record<string, ContentfulStatusCode> = {
    '08': 503,
    '09': 500,
    '0L': 403,
    '0P': 403,
    '25': 500,
    '28': 403,
    '2D': 500,
    '38': 500,
    '39': 500,
    '3B': 500,
    '40': 500,
    '53': 503,
    '54': 500,
    '55': 500,
    '57': 500,
    '58': 500,
    F0: 500,
    HV: 500,
    P0: 500,
    XX: 500,
  }
  return byClass[code.slice(0, 2)] ?? 400
}

/** Turns what a request failed with into the REST answer; anything unknown is rethrown as a bug. */
export function toRestError(err: unknown, role: CallerRole): HttpError {
  if (err instanceof HttpError) return err
  if (err instanceof DatabaseUnavailable) return restError(503, 'PGRST000', UNAVAILABLE_MESSAGE)
  if (err instanceof GrammarError) return restError(400, 'PGRST100', err.message, err.details)
  if (isDatabaseError(err)) {
    return restError(
      statusForSqlState(err.code, role),
      err.code,
      err.message,
      err.detail ?? null,
      err.hint ?? null,
    )
  }
  throw err
}
