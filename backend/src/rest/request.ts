import type { Context } from 'hono'
import { readLimitedBody } from '../http/body'
import { restError } from './errors'
import { parseAccept, parsePrefer, parseRange, type Preferences, type Representation } from './headers'
import { EXPOSED_SCHEMA } from './schema/cache'

/** The parts of an HTTP request the REST handlers read. */
export interface RestRequest {
  method: 'GET' | 'HEAD' | 'POST' | 'PATCH' | 'DELETE'
  params: URLSearchParams
  prefs: Preferences
  accept: Representation
  range: { offset: number; limit: number | null } | null
  body: string
}

// Far above any row the app writes, and small enough that a flood of large bodies cannot take
// the process's memory.
export const MAX_BODY_BYTES = 1024 * 1024

const bodyTooLarge = () =>
  restError(413, 'request_too_large', `The request body is larger than the limit of ${MAX_BODY_BYTES} bytes`)

const METHODS = new Set(['GET', 'HEAD', 'POST', 'PATCH', 'DELETE'])

export async function readRequest(c: Context): Promise<RestRequest> {
  const method = c.req.method.toUpperCase()
  if (!METHODS.has(method)) throw restError(405, 'PGRST117', `Unsupported HTTP method: ${method}`)
  const profile =
    method === 'GET' || method === 'HEAD' ? c.req.header('accept-profile') : c.req.header('content-profile')
  if (profile !== undefined && profile !== EXPOSED_SCHEMA) {
    throw restError(406, 'PGRST106', `The schema must be one of the following: ${EXPOSED_SCHEMA}`)
  }
  const acceptHeader = c.req.header('accept')
  const accept = parseAccept(acceptHeader)
  if (accept === 'unsupported')
    throw restError(406, 'PGRST107', `None of these media types are available: ${acceptHeader ?? ''}`)
  const contentType = (c.req.header('content-type') ?? 'application/json').split(';')[0]?.trim().toLowerCase()
  const hasBody = method === 'POST' || method === 'PATCH'
  if (hasBody && contentType !== 'application/json' && contentType !== '') {
    throw restError(415, 'PGRST107', `None of these media types are available: ${contentType ?? ''}`)
  }
  const { url } = c.req
  let params: URLSearchParams | undefined
  return {
    method: method as RestRequest['method'],
    // A kept plan needs no parameters: they are read when a request is planned.
    get params() {
      return (params ??= new URL(url).searchParams)
    },
    prefs: parsePrefer(c.req.header('prefer')),
    accept,
    range: parseRange(c.req.header('range')),
    body: hasBody
      ? new TextDecoder().decode(await readLimitedBody(c.req.raw, MAX_BODY_BYTES, bodyTooLarge))
      : '',
  }
}
