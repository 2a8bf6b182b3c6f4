import type { IncomingMessage, Server } from 'node:http'
import type { Duplex } from 'node:stream'
import { WebSocketServer, type WebSocket } from 'ws'
import type { AppContext } from '../context'
import { isServiceKey } from '../http/caller'
import { anonCaller, serviceCaller, type Caller } from '../roles'
import { hostAllowed, MISDIRECTED_MESSAGE } from '../http/host-check'
import { outboxSource, type ChangeSource } from './change-source'
import { RealtimeConnection } from './connection'
import { protocolVersion } from './frames'
import { RealtimeHub } from './hub'

export const REALTIME_PATH = '/realtime/v1/websocket'
const MAX_MESSAGE_BYTES = 1024 * 1024
const PING_INTERVAL_MS = 30_000

export interface RealtimeServer {
  close(): Promise<void>
}

function refuse(socket: Duplex, status: number, reason: string, message: string): void {
  const body = JSON.stringify({ message })
  socket.end(
    `HTTP/1.1 ${status} ${reason}\r\nContent-Type: application/json\r\nContent-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`,
  )
}

function keyCaller(apikey: string | null, ctx: AppContext): Caller | null {
  if (apikey === null) return null
  if (apikey === ctx.keys.publishableKey) return anonCaller()
  return isServiceKey(apikey, ctx) ? serviceCaller() : null
}

/** Serves the change feed's websocket on the HTTP server, its changes coming from `source`. */
export function attachRealtime(
  server: Server,
  ctx: AppContext,
  source: ChangeSource = outboxSource(ctx.db),
): RealtimeServer {
  const hub = new RealtimeHub(ctx.db)
  const started = source
    .start(hub)
    .catch((err: Error) => console.error('realtime: following changes failed to start:', err.message))
  const wss = new WebSocketServer({ noServer: true, maxPayload: MAX_MESSAGE_BYTES })
  const alive = new WeakSet<WebSocket>()

  const onUpgrade = (req: IncomingMessage, socket: Duplex, head: Buffer) => {
    if (!hostAllowed(req.headers.host, ctx)) {
      return refuse(socket, 421, 'Misdirected Request', MISDIRECTED_MESSAGE)
    }
    const url = new URL(req.url ?? '/', 'http://localhost')
    if (url.pathname !== REALTIME_PATH) return refuse(socket, 404, 'Not Found', 'Not found')
    const caller = keyCaller(url.searchParams.get('apikey'), ctx)
    if (!caller) return refuse(socket, 401, 'Unauthorized', 'Invalid or missing API key')
    const vsn = protocolVersion(url.searchParams.get('vsn'))
    if (!vsn) return refuse(socket, 400, 'Bad Request', 'Unsupported protocol version')
    wss.handleUpgrade(req, socket, head, (ws) => {
      alive.add(ws)
      ws.on('pong', () => alive.add(ws))
      new RealtimeConnection(ws, vsn, caller, hub, ctx, started)
    })
  }
  server.on('upgrade', onUpgrade)

  // A peer that stops answering pings is dropped, so its channels stop costing checks.
  const pinger = setInterval(() => {
    for (const ws of wss.clients) {
      if (!alive.has(ws)) {
        ws.terminate()
        continue
      }
      alive.delete(ws)
      ws.ping()
    }
  }, PING_INTERVAL_MS)
  pinger.unref()

  const close = async () => {
    server.off('upgrade', onUpgrade)
    clearInterval(pinger)
    for (const ws of wss.clients) ws.terminate()
    wss.close()
    await started
    await source.close()
  }

  // The HTTP server's close waits for every socket, upgraded ones included: end ours first.
  const closeHttp = server.close.bind(server)
  server.close = (callback?: (err?: Error) => void) => {
    void close().finally(() => closeHttp(callback))
    return server
  }
  return { close }
}
