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

async function handle(c: Context, ctx: AppContext, name: string, prepare: Prepare): Promise<Response> {
  const caller: Caller = await resolveCaller(c, ctx)
  try {
    const req = await readRequest(c)
    const cache = schemaCache(ctx)
    let prepared: Prepared
    try {
      prepared = prepare(await cache.get(), name, req)
    } catch (err) {
      // A name the cache does not know may be new: look again once if the catalog changed.
      if (!isSchemaMiss(err) || !(await cache.refreshIfChanged())) throw err
      prepared = prepare(await cache.get(), name, req)
    }
    let reply: RestReply
    try {
      // Reads, and procedures called through GET, must not change data.
      const readOnly = req.method === 'GET' || req.method === 'HEAD'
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
  app.all('/rpc/:name', (c) => handle(c, ctx, c.req.param('name'), prepareProcedureCall))
  app.all('/:table', (c) => handle(c, ctx, c.req.param('table'), prepareTableRequest))
  return app
}
