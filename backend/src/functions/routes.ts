import { Hono, type Context } from 'hono'
import type { AppContext } from '../context'
import { DatabaseUnavailable } from '../db/unavailable'
import { UNAVAILABLE_MESSAGE } from '../http/errors'
import { bearerToken, CallerError, callerFromToken, resolveCaller } from '../http/caller'
import { anonCaller, type Caller } from '../roles'
import { errorResponse, FunctionError, type ServerFunction } from './define'
import { loadFunctions } from './registry'

async function callerOf(c: Context, ctx: AppContext, fn: ServerFunction): Promise<Caller> {
  if (!fn.public) return resolveCaller(c, ctx)
  const token = bearerToken(c.req.header('authorization'))
  return token ? callerFromToken(token, ctx) : anonCaller()
}

/** POST /functions/v1/NAME: the caller is checked here, the module answers; failures are `{ error }`. */
export function createFunctionRoutes(
  ctx: AppContext,
  registry: Promise<Map<string, ServerFunction>> = loadFunctions(),
): Hono {
  const app = new Hono()
  // A module that fails to load must not take the server down; its calls answer 500 instead.
  registry.catch((err: Error) => console.error('functions: loading failed:', err.message))

  app.all('/:name', async (c) => {
    const fn = (await registry.catch(() => null))?.get(c.req.param('name'))
    if (!fn) return errorResponse(404, 'Function not found')
    if (c.req.method !== 'POST') return errorResponse(405, 'Method not allowed')
    let caller: Caller
    try {
      caller = await callerOf(c, ctx, fn)
    } catch (err) {
      if (err instanceof CallerError) return errorResponse(401, err.message)
      throw err
    }
    try {
      return await fn.handle({ request: c.req.raw, caller, ctx })
    } catch (err) {
      if (err instanceof FunctionError) return errorResponse(err.status, err.message)
      if (err instanceof DatabaseUnavailable) return errorResponse(503, UNAVAILABLE_MESSAGE)
      console.error(
        `functions: ${c.req.param('name')} failed:`,
        (err as Error).stack ?? (err as Error).message,
      )
      return errorResponse(500, 'Internal error')
    }
  })
  return app
}
