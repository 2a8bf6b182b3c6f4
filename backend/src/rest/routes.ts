import { Hono, type Context } from 'hono'
import type { AppContext } from '../context'
import { resolveCaller } from '../http/caller'
import type { Caller } from '../roles'
import { toRestError } from './errors'
import { isSchemaMiss } from './plan'
import { prepareProcedureCall } from './procedures'
import { readRequest, type RestRequest } from './request'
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

function readKey(c: Context, kind: string, name: string): string {
  const { url } = c.req
  const query = url.indexOf('?')
  return [
    kind,
    c.req.method,
    name,
    query === -1 ? '' : url.slice(query),
    c.req.header('prefer') ?? '',
    c.req.header('accept') ?? '',
    c.req.header('range') ?? '',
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

function send(reply: RestReply, head: boolean): Response {
  const body = head || reply.status === 204 ? null : reply.body
  return new Response(body, { status: reply.status, headers: reply.headers })
}

async function handle(
  c: Context,
  ctx: AppContext,
  kind: string,
  name: string,
  prepare: Prepare,
): Promise<Response> {
  const caller: Caller = await resolveCaller(c, ctx)
  try {
    const req = await readRequest(c)
    // Reads, and procedures called through GET, must not change data.
    const readOnly = req.method === 'GET' || req.method === 'HEAD'
    const key = readOnly ? readKey(c, kind, name) : null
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
      const options = { readOnly, ...restSharing(c, caller, ctx.config) }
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
    return send(reply, req.method === 'HEAD')
  } catch (err) {
    const error = toRestError(err, caller.role)
    return c.json(error.body, error.status, error.headers)
  }
}

/** `/rest/v1`: tables and views by name, procedures under `/rpc/NAME`. */
export function createRestRoutes(ctx: AppContext): Hono {
  const app = new Hono()
  app.all('/rpc/:name', (c) => handle(c, ctx, 'rpc', c.req.param('name'), prepareProcedureCall))
  app.all('/:table', (c) => handle(c, ctx, 'table', c.req.param('table'), prepareTableRequest))
  return app
}
