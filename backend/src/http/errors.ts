import type { Context } from 'hono'
import type { ContentfulStatusCode } from 'hono/utils/http-status'
import { DatabaseUnavailable } from '../db/unavailable'

export type JsonBody = Record<string, unknown>

/** An answer that ends a request: status, JSON body and optional extra headers. */
export class HttpError extends Error {
  constructor(
    readonly status: ContentfulStatusCode,
    readonly body: JsonBody,
    readonly headers: Record<string, string> = {},
  ) {
    super(
      typeof body.message === 'string'
        ? body.message
        : typeof body.msg === 'string'
          ? body.msg
          : `HTTP ${status}`,
    )
    this.name = 'HttpError'
  }
}

export const UNAVAILABLE_MESSAGE = 'The database is unavailable. Try again in a moment.'

/** What an error answers: status, JSON body and headers. */
export interface ErrorReply {
  status: ContentfulStatusCode
  body: JsonBody
  headers: Record<string, string>
}

/**
 * Answers an HttpError as it stands and a database outage as 503; anything else is a bug: a
 * generic 500, the detail on stderr with the request's method and path.
 */
export function errorReply(err: unknown, method: string, path: string): ErrorReply {
  if (err instanceof HttpError) return { status: err.status, body: err.body, headers: err.headers }
  if (err instanceof DatabaseUnavailable) {
    return { status: 503, body: { code: 'database_unavailable', message: UNAVAILABLE_MESSAGE }, headers: {} }
  }
  // Only the method and path: query strings and headers may carry tokens.
  const error = err instanceof Error ? err : new Error(String(err))
  console.error(`server: ${method} ${path} failed:`, error.stack ?? error.message)
  return { status: 500, body: { code: 'unexpected_failure', message: 'Internal server error' }, headers: {} }
}

export function onError(err: Error, c: Context): Response {
  const reply = errorReply(err, c.req.method, new URL(c.req.url).pathname)
  for (const [name, value] of Object.entries(reply.headers)) c.header(name, value)
  return c.json(reply.body, reply.status)
}

/** An area's error handler: a database outage in the area's own shape, the rest as `onError` does. */
export function onAreaError(unavailable: () => HttpError) {
  return (err: Error, c: Context): Response =>
    onError(err instanceof DatabaseUnavailable ? unavailable() : err, c)
}

export function onNotFound(c: Context): Response {
  return c.json({ code: 'not_found', message: 'Not found' }, 404)
}
