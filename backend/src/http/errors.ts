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

/**
 * Answers an HttpError as it stands and a database outage as 503; anything else is a bug: a
 * generic 500, the detail on stderr.
 */
export function onError(err: Error, c: Context): Response {
  if (err instanceof HttpError) {
    for (const [name, value] of Object.entries(err.headers)) c.header(name, value)
    return c.json(err.body, err.status)
  }
  if (err instanceof DatabaseUnavailable) {
    return c.json({ code: 'database_unavailable', message: UNAVAILABLE_MESSAGE }, 503)
  }
  // Only the method and path: query strings and headers may carry tokens.
  console.error(`server: ${c.req.method} ${new URL(c.req.url).pathname} failed:`, err.stack ?? err.message)
  return c.json({ code: 'unexpected_failure', message: 'Internal server error' }, 500)
}

/** An area's error handler: a database outage in the area's own shape, the rest as `onError` does. */
export function onAreaError(unavailable: () => HttpError) {
  return (err: Error, c: Context): Response =>
    onError(err instanceof DatabaseUnavailable ? unavailable() : err, c)
}

export function onNotFound(c: Context): Response {
  return c.json({ code: 'not_found', message: 'Not found' }, 404)
}
