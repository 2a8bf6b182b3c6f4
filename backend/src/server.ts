import { createServer, type Server } from 'node:http'
import type { AddressInfo } from 'node:net'
import { getRequestListener } from '@hono/node-server'
import { Hono } from 'hono'
import { createAuthRoutes } from './auth/routes'
import type { AppContext } from './context'
import { corsMiddleware } from './http/cors'
import { onError, onNotFound } from './http/errors'
import { hostCheck } from './http/host-check'
import { configureMailDelivery } from './mail/outbox'
import { attachMailQueue } from './mail/queue'
import { createMailRoutes } from './mail/routes'
import { restListener } from './rest/routes'
import { attachRealtime } from './realtime/attach'
import type { ChangeSource } from './realtime/change-source'
import { createStorageRoutes } from './storage/routes'
import { attachStorageUpkeep } from './storage/upkeep'
import type { ServerFunction } from './functions/define'
import { createFunctionRoutes } from './functions/routes'

export interface ServerOptions {
  /** The server-side functions to serve (default: those in backend/functions/). */
  functions?: Promise<Map<string, ServerFunction>>
  /** Where realtime changes come from (default: this process follows the outbox). */
  changes?: ChangeSource
  /** Whether this process does the storage's background work (default true; one per backend). */
  upkeep?: boolean
}

export function createApp(ctx: AppContext, options: ServerOptions = {}): Hono {
  const app = new Hono()
  app.use('*', hostCheck(ctx))
  app.use('*', corsMiddleware(ctx.config))
  app.route('/auth/v1', createAuthRoutes(ctx))
  if (ctx.config.localStandIns) app.route('/__local/mail', createMailRoutes(ctx))
  app.route('/storage/v1', createStorageRoutes(ctx))
  app.route('/functions/v1', createFunctionRoutes(ctx, options.functions))
  // Each area mounts its routes here, one line each; REST is served before them (startServer).
  app.onError(onError)
  app.notFound(onNotFound)
  return app
}

export interface RunningServer {
  httpServer: Server
  /** e.g. "http://127.0.0.1:54321" */
  url: string
  close(): Promise<void>
}

/** Listens on host:port (port 0 picks a free one) and sets ctx.publicUrl to the bound address. */
export async function startServer(ctx: AppContext, options: ServerOptions = {}): Promise<RunningServer> {
  configureMailDelivery(ctx.config.mail)
  const app = createApp(ctx, options)
  const rest = restListener(ctx)
  const others = getRequestListener(app.fetch)
  const httpServer = createServer((incoming, res) => {
    if (!rest(incoming, res)) void others(incoming, res)
  })
  // Long-lived connections (realtime) attach to the same server here.
  attachRealtime(httpServer, ctx, options.changes)
  await new Promise<void>((resolve, reject) => {
    httpServer.once('error', reject)
    httpServer.listen(ctx.config.port, ctx.config.host, () => {
      httpServer.off('error', reject)
      resolve()
    })
  })
  const { port } = httpServer.address() as AddressInfo
  const host = ctx.config.host.includes(':') ? `[${ctx.config.host}]` : ctx.config.host
  ctx.publicUrl = `http://${host}:${port}`
  if (options.upkeep ?? true) {
    await attachStorageUpkeep(httpServer, ctx.db, ctx.config.dataDir, ctx.publicUrl)
    await attachMailQueue(httpServer, ctx.db)
  }
  return {
    httpServer,
    url: ctx.publicUrl,
    close: () =>
      new Promise<void>((resolve) => {
        httpServer.close(() => resolve())
        httpServer.closeAllConnections()
      }),
  }
}
