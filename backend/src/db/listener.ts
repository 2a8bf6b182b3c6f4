import pg from 'pg'

export interface Listener {
  /** False while the connection is lost and being re-established. */
  readonly listening: boolean
  close(): Promise<void>
}

export interface ListenerOptions {
  connectionString: string
  types?: pg.CustomTypesConfig
  channel: string
  onNotify(payload: string): void
  /** Called after a lost connection LISTENs again; notifications sent meanwhile were missed. */
  onReconnect?(): void | Promise<void>
  /** Backoff between attempts to reconnect, doubling from the first to the last (milliseconds). */
  retryDelays?: { firstMs: number; maxMs: number }
}

const DEFAULT_RETRY = { firstMs: 100, maxMs: 5_000 }

/**
 * A dedicated connection that LISTENs on one channel. When the server drops it (restart, a
 * terminated backend, a network break) it reconnects with backoff, so the feed resumes by itself.
 * The first connection must succeed: a wrong address should fail start-up, not retry forever.
 */
export async function openListener(options: ListenerOptions): Promise<Listener> {
  const { channel } = options
  const retry = options.retryDelays ?? DEFAULT_RETRY
  let client: pg.Client | null = null
  let listening = false
  let closed = false
  let timer: NodeJS.Timeout | null = null
  // After a reconnect, notifications wait until the catch-up has queued what was missed, so the
  // missed (older) changes go first.
  let held: string[] | null = null

  const connect = async (): Promise<pg.Client> => {
    const next = new pg.Client({ connectionString: options.connectionString, types: options.types })
    next.on('error', (err) => console.error(`database: listener on ${channel} failed:`, err.message))
    try {
      await next.connect()
      next.on('notification', (msg) => {
        if (msg.channel !== channel) return
        if (held) held.push(msg.payload ?? '')
        else options.onNotify(msg.payload ?? '')
      })
      await next.query(`listen ${pg.escapeIdentifier(channel)}`)
    } catch (err) {
      await next.end().catch(() => undefined)
      throw err
    }
    next.once('end', () => lost(next))
    return next
  }

  const lost = (gone: pg.Client) => {
    if (closed || client !== gone) return
    client = null
    listening = false
    schedule(0)
  }

  const schedule = (attempt: number) => {
    const delay = Math.min(retry.maxMs, retry.firstMs * 2 ** attempt)
    timer = setTimeout(() => {
      timer = null
      void reconnect(attempt)
    }, delay)
    timer.unref()
  }

  const reconnect = async (attempt: number) => {
    let next: pg.Client
    held = []
    try {
      next = await connect()
    } catch (err) {
      held = null
      if (closed) return
      if (attempt === 0)
        console.error(`database: listener on ${channel} cannot reconnect yet:`, (err as Error).message)
      schedule(attempt + 1)
      return
    }
    if (closed) {
      held = null
      await next.end().catch(() => undefined)
      return
    }
    client = next
    listening = true
    console.error(`database: listener on ${channel} reconnected`)
    try {
      await options.onReconnect?.()
    } catch (err) {
      console.error(`database: catching up on ${channel} failed:`, (err as Error).message)
    }
    const waiting = held ?? []
    held = null
    for (const payload of waiting) options.onNotify(payload)
  }

  client = await connect()
  listening = true
  return {
    get listening() {
      return listening
    },
    close: async () => {
      closed = true
      listening = false
      if (timer) clearTimeout(timer)
      const current = client
      client = null
      await current?.end().catch(() => undefined)
    },
  }
}
