import type { IncomingMessage } from 'node:http'
import { readNodeBody } from '../http/body'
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

// Drops a leading byte order mark, as a JSON body may carry one.
const utf8 = new TextDecoder()

const METHODS = new Set(['GET', 'HEAD', 'POST', 'PATCH', 'DELETE'])

/** A header's value; repeated ones come joined with commas, as one list. */
export function header(incoming: IncomingMessage, name: string): string | undefined {
  const value = incoming.headers[name]
  return Array.isArray(value) ? value.join(', ') : value
}

export async function readRequest(incoming: IncomingMessage): Promise<RestRequest> {
  const method = (incoming.method ?? 'GET').toUpperCase()
  if (!METHODS.has(method)) throw restError(405, 'PGRST117', `Unsupported HTTP method: ${method}`)
  const profile =
    method === 'GET' || method === 'HEAD'
      ? header(incoming, 'accept-profile')
      : header(incoming, 'content-profile')
  if (profile !== undefined && profile !== EXPOSED_SCHEMA) {
    throw restError(406, 'PGRST106', `The schema must be one of the following: ${EXPOSED_SCHEMA}`)
  }
  const acceptHeader = header(incoming, 'accept')
  const accept = parseAccept(acceptHeader)
  if (accept === 'unsupported')
    throw restError(406, 'PGRST107', `None of these media types are available: ${acceptHeader ?? ''}`)
  const contentType = (header(incoming, 'content-type') ?? 'application/json')
    .split(';')[0]
    ?.trim()
    .toLowerCase()
  const hasBody = method === 'POST' || method === 'PATCH'
  if (hasBody && contentType !== 'application/json' && contentType !== '') {
    throw restError(415, 'PGRST107', `None of these media types are available: ${contentType ?? ''}`)
  }
  const url = incoming.url ?? '/'
  let params: URLSearchParams | undefined
  return {
    method: method as RestRequest['method'],
    // A kept plan needs no parameters: they are read when a request is planned.
    get params() {
      const query = url.indexOf('?')
      return (params ??= new URLSearchParams(query === -1 ? '' : url.slice(query + 1)))
    },
    prefs: parsePrefer(header(incoming, 'prefer')),
    accept,
    range: parseRange(header(incoming, 'range')),
    body: hasBody ? utf8.decode(await readNodeBody(incoming, MAX_BODY_BYTES, bodyTooLarge)) : '',
  }
}
