import type { IncomingMessage, ServerResponse } from 'node:http'
import type { AppContext } from '../context'
import { callerOf } from '../http/caller'
import { socketAddress } from '../http/client-address'
import { corsAnswerHeaders } from '../http/cors'
import { errorReply } from '../http/errors'
import { hostAllowed, MISDIRECTED_BODY } from '../http/host-check'
import type { Caller } from '../roles'
import { toRestError } from './errors'
import { isSchemaMiss } from './plan'
import { prepareProcedureCall } from './procedures'
import { header, readRequest, type RestRequest } from './request'
import type { RestReply } from './response'
import { restSharing } from './sharing'
import { schemaCache } from './schema/cache'
import type { SchemaModel } from './schema/model'
import { prepareTableRequest, type Prepared, type ReadRow } from './tables'

type Prepare = (schema: SchemaModel, name: string, req: RestRequest) => Prepared

// Clients send the same few reads over and over. A read's plan (its statement and how its row
// becomes the answer) follows from the schema and the request's text alone, not from who asks, so
// plans are kept per schema model, which a reload replaces; the least recently used goes first.
const KEPT_READS = 512
const keptReads = new WeakMap<SchemaModel, Map<string, Prepared>>()

function readKey(incoming: IncomingMessage, method: string, kind: string, name: string): string {
  const url = incoming.url ?? ''
  const query = url.indexOf('?')
  return [
    kind,
    method,
    name,
    query === -1 ? '' : url.slice(query),
    header(incoming, 'prefer') ?? '',
    header(incoming, 'accept') ?? '',
    header(incoming, 'range') ?? '',
  ].join('\u0000')
}

function keptRead(schema: SchemaModel, key: string, prepare: () => Prepared): Prepared {
  let kept = keptReads.get(schema)
  if (!kept) {
    kept = new Map()
    keptReads.set(schema, kept)
  }
  let prepared = kept.get(key)
  if (prepared) kept.delete(key)
  else {
    prepared = prepare()
    if (kept.size >= KEPT_READS) kept.delete(kept.keys().next().value!)
  }
  kept.set(key, prepared)
  return prepared
}

/** Thrown out of the transaction to roll it back while still answering (Prefer: tx=rollback). */
class RollbackWith extends Error {
  constructor(readonly reply: RestReply) {
    super('rolled back on request')
  }
}

/** Where a REST path leads: a table or view, or a procedure under `rpc/`. */
interface Target {
  kind: 'table' | 'rpc'
  name: string
}

const PREFIX = '/rest/v1/'

function decoded(segment: string): string {
  try {
    return decodeURIComponent(segment)
  } catch {
    return segment
  }
}

/** `/rest/v1/NAME` and `/rest/v1/rpc/NAME`; any other path is not REST's. */
function targetOf(url: string): Target | null {
  if (!url.startsWith(PREFIX)) return null
  const query = url.indexOf('?')
  const parts = url.slice(PREFIX.length, query === -1 ? undefined : query).split('/')
  if (parts.length === 1 && parts[0]) return { kind: 'table', name: decoded(parts[0]) }
  if (parts.length === 2 && parts[0] === 'rpc' && parts[1]) return { kind: 'rpc', name: decoded(parts[1]) }
  return null
}

const PREPARE: Record<Target['kind'], Prepare> = { table: prepareTableRequest, rpc: prepareProcedureCall }

async function answer(incoming: IncomingMessage, ctx: AppContext, target: Target): Promise<RestReply> {
  const caller: Caller = await callerOf(
    header(incoming, 'apikey') ?? apikeyParameter(incoming.url ?? ''),
    header(incoming, 'authorization'),
    ctx,
  )
  try {
    const req = await readRequest(incoming)
    // Reads, and procedures called through GET, must not change data.
    const readOnly = req.method === 'GET' || req.method === 'HEAD'
    const prepare = PREPARE[target.kind]
    const { name } = target
    const key = readOnly ? readKey(incoming, req.method, target.kind, name) : null
    const plan = (schema: SchemaModel) =>
      key === null ? prepare(schema, name, req) : keptRead(schema, key, () => prepare(schema, name, req))
    const cache = schemaCache(ctx)
    let prepared: Prepared
    try {
      prepared = plan(await cache.get())
    } catch (err) {
      // A name the cache does not know may be new: look again once if the catalog changed.
      if (!isSchemaMiss(err) || !(await cache.refreshIfChanged())) throw err
      prepared = plan(await cache.get())
    }
    let reply: RestReply
    try {
      const address = socketAddress(incoming.socket)
      const options = { readOnly, ...restSharing(address, caller, ctx.config) }
      const { single } = prepared
      if (single && (readOnly || !req.prefs.rollback)) {
        // One statement that nothing can refuse after it ran: its transaction commits in the
        // same round trip.
        const result = await ctx.db.statementAsCaller<ReadRow>(caller, single.statement, options)
        reply = single.answer(result.rows[0])
      } else {
        reply = await ctx.db.asCaller(
          caller,
          async (client) => {
            const result = await prepared(client)
            if (req.prefs.rollback) throw new RollbackWith(result)
            return result
          },
          options,
        )
      }
    } catch (err) {
      if (!(err instanceof RollbackWith)) throw err
      reply = err.reply
    }
    return req.method === 'HEAD' ? { ...reply, body: null } : reply
  } catch (err) {
    const error = toRestError(err, caller.role)
    return jsonError(error.status, error.body, error.headers)
  }
}

function apikeyParameter(url: string): string | undefined {
  const query = url.indexOf('?')
  return query === -1 ? undefined : (new URLSearchParams(url.slice(query + 1)).get('apikey') ?? undefined)
}

function jsonError(status: number, body: unknown, headers: Record<string, string>): RestReply {
  return { status, body: JSON.stringify(body), headers: { ...headers, 'Content-Type': 'application/json' } }
}

function write(res: ServerResponse, reply: RestReply, extra: Record<string, string>): void {
  const body = reply.status === 204 ? null : reply.body
  const headers: Record<string, string | number> = { ...reply.headers, ...extra }
  if (body !== null) headers['Content-Length'] = Buffer.byteLength(body)
  res.writeHead(reply.status, headers)
  res.end(body ?? undefined)
}

/**
 * `/rest/v1`: tables and views by name, procedures under `/rpc/NAME`, served straight from Node's
 * request and response, the busiest path of all: the web-standard objects the other areas get
 * cost more per request than the whole of a short read's own work. Answers false, leaving the
 * request alone, for a path or method (a preflight) that the other routes serve.
 */
export function restListener(ctx: AppContext): (incoming: IncomingMessage, res: ServerResponse) => boolean {
  const cors = corsAnswerHeaders(ctx.config)
  return (incoming, res) => {
    if (incoming.method === 'OPTIONS') return false
    const target = targetOf(incoming.url ?? '')
    if (!target) return false
    if (!hostAllowed(header(incoming, 'host'), ctx)) {
      write(res, jsonError(421, MISDIRECTED_BODY, {}), {})
      return true
    }
    const headers = cors(header(incoming, 'origin'))
    answer(incoming, ctx, target)
      .catch((err: unknown) => {
        const reply = errorReply(err, incoming.method ?? 'GET', (incoming.url ?? '').split('?')[0]!)
        return jsonError(reply.status, reply.body, reply.headers)
      })
      .then(
        (reply) => write(res, reply, headers),
        (err: unknown) => res.destroy(err as Error),
      )
    return true
  }
}
