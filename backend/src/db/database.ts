import pg from 'pg'
import type { Caller } from '../http/caller'
import { openListener, type Listener, type ListenerOptions } from './listener'

export type DbRole = Caller['role']

// The caller's role, claims and statement limit (the hosted service's limits per role, so one slow
// request cannot hold a pooled connection for long) are set in one round trip. Role names and
// limits come from this fixed table only; nothing from a request is spliced into SQL.
const CALLER_SETUP: Record<DbRole, string> = {
  anon: "set_config('role', 'anon', true), set_config('statement_timeout', '3s', true)",
  authenticated: "set_config('role', 'authenticated', true), set_config('statement_timeout', '8s', true)",
  service_role: "set_config('role', 'service_role', true)",
}

function callerSetup(role: DbRole, readOnly: boolean): string {
  const readOnlyPart = readOnly ? ", set_config('transaction_read_only', 'on', true)" : ''
  return `select set_config('request.jwt.claims', $1, true), ${CALLER_SETUP[role]}${readOnlyPart}`
}

export interface CallerOptions {
  /** The transaction may not change data (reads and procedure calls through GET). */
  readOnly?: boolean
}

// Timestamps and big numbers stay as texts, the way the hosted service sends them.
const types = {
  getTypeParser(oid: number, format?: 'text' | 'binary') {
    if (oid === 1114 || oid === 1184 || oid === 1082 || oid === 1083 || oid === 1266) return (v: string) => v
    return pg.types.getTypeParser(oid, format)
  },
}

export interface DatabaseOptions {
  connectionString: string
  max?: number
}

export type { Listener } from './listener'

export class Database {
  readonly pool: pg.Pool
  private readonly connectionString: string

  constructor(options: DatabaseOptions) {
    this.connectionString = options.connectionString
    this.pool = new pg.Pool({ connectionString: options.connectionString, max: options.max ?? 20, types })
    // An idle client that loses its connection must not take the process down.
    this.pool.on('error', (err) => console.error('database: idle connection failed:', err.message))
  }

  /** One transaction with the caller's claims and role, so row rules decide what it sees. */
  asCaller<T>(
    caller: Caller,
    fn: (client: pg.PoolClient) => Promise<T>,
    options: CallerOptions = {},
  ): Promise<T> {
    return this.transaction(async (client) => {
      await client.query(callerSetup(caller.role, options.readOnly ?? false), [JSON.stringify(caller.claims)])
      return fn(client)
    })
  }

  /** One transaction as the owning role: migrations, sign-in internals, test set-up. */
  asOwner<T>(fn: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    return this.transaction(fn)
  }

  /** A query as the owner outside any explicit transaction. */
  async query<R extends pg.QueryResultRow = pg.QueryResultRow>(
    text: string,
    params?: unknown[],
  ): Promise<pg.QueryResult<R>> {
    return this.pool.query<R>(text, params)
  }

  /** A dedicated connection that LISTENs on one channel until closed, reconnecting when dropped. */
  listen(
    channel: string,
    onNotify: (payload: string) => void,
    options: Pick<ListenerOptions, 'onReconnect' | 'retryDelays'> = {},
  ): Promise<Listener> {
    return openListener({ connectionString: this.connectionString, types, channel, onNotify, ...options })
  }

  async close(): Promise<void> {
    await this.pool.end()
  }

  private async transaction<T>(fn: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    const client = await this.pool.connect()
    let broken = false
    try {
      await client.query('begin')
      const result = await fn(client)
      await client.query('commit')
      return result
    } catch (err) {
      try {
        await client.query('rollback')
      } catch {
        broken = true
      }
      throw err
    } finally {
      client.release(broken)
    }
  }
}
