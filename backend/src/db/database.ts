import pg from 'pg'
import type { Caller, CallerRole } from '../roles'
import { FairShare } from './fair-share'
import { openListener, type Listener, type ListenerOptions } from './listener'
import { inOneSync, type Statement } from './one-sync'
import { databaseFailure } from './unavailable'

// The hosted service's statement limits per role, so one slow request cannot hold a pooled
// connection for long; the service role is the backend's own and has none.
const ROLE_STATEMENT_LIMIT_MS: Record<CallerRole, number | null> = {
  anon: 3000,
  authenticated: 8000,
  service_role: null,
}

export interface CallerOptions {
  /** The transaction may not change data (reads and procedure calls through GET). */
  readOnly?: boolean
  /** A shorter statement limit than the role's own; it never lifts a role's limit. */
  statementLimitMs?: number
  /**
   * Who the transaction runs for, when it must share the pool fairly with other callers: it waits
   * while this key already holds its share of the connections.
   */
  shareKey?: string
}

// The requests of one token share its claims object: its text is written once.
const claimsTexts = new WeakMap<object, string>()

/** The claims as JSON text, made once per claims object; claims are never changed once made. */
export function claimsText(claims: Record<string, unknown>): string {
  let text = claimsTexts.get(claims)
  if (text === undefined) {
    text = JSON.stringify(claims)
    claimsTexts.set(claims, text)
  }
  return text
}

/**
 * The caller's claims, role, statement limit and read-only switch in one round trip. Role names
 * come from the fixed role type and the rest travel as parameters: nothing from a request is
 * spliced into SQL. A caller's statements are short, so JIT compiling (tens of milliseconds) is
 * never worth it for them, whatever a large table makes the planner guess.
 */
function callerSetup(
  caller: Caller,
  options: CallerOptions,
): { text: string; values: unknown[]; name: string } {
  const parts = [
    "set_config('request.jwt.claims', $1, true)",
    "set_config('role', $2, true)",
    "set_config('jit', 'off', true)",
  ]
  const values: unknown[] = [claimsText(caller.claims), caller.role]
  const limits = [ROLE_STATEMENT_LIMIT_MS[caller.role], options.statementLimitMs].filter(
    (ms) => ms !== undefined && ms !== null,
  )
  if (limits.length > 0) {
    values.push(String(Math.min(...limits)))
    parts.push(`set_config('statement_timeout', $${values.length}, true)`)
  }
  if (options.readOnly) parts.push("set_config('transaction_read_only', 'on', true)")
  // Each connection prepares each of the four forms once; later requests only bind them.
  const name = `caller_setup${limits.length > 0 ? '_limited' : ''}${options.readOnly ? '_read_only' : ''}`
  return { text: `select ${parts.join(', ')}`, values, name }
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

/** How many pooled connections one caller may hold at once: a quarter of the pool, at least two. */
export function perCallerConnections(poolSize: number): number {
  return Math.max(2, Math.ceil(poolSize / 4))
}

export type { Listener } from './listener'

export class Database {
  readonly pool: pg.Pool
  private readonly connectionString: string
  private readonly share: FairShare

  constructor(options: DatabaseOptions) {
    this.connectionString = options.connectionString
    const max = options.max ?? 20
    // Pipelined: a transaction's opening and first statement go out together instead of each
    // waiting for the answer before.
    this.pool = new pg.Pool({ connectionString: options.connectionString, max, types, pipeline: true })
    this.share = new FairShare(max, Math.min(max, perCallerConnections(max)))
    // An idle client that loses its connection must not take the process down.
    this.pool.on('error', (err) => console.error('database: idle connection failed:', err.message))
  }

  /**
   * One transaction with the caller's claims and role, so row rules decide what it sees. The
   * opening, the set-up and `fn`'s first statement leave in one write, so a request that needs one
   * statement and its commit costs two round trips.
   */
  asCaller<T>(
    caller: Caller,
    fn: (client: pg.PoolClient) => Promise<T>,
    options: CallerOptions = {},
  ): Promise<T> {
    const setup = callerSetup(caller, options)
    return this.shared(options, () => this.transaction(fn, setup))
  }

  /**
   * One statement as the caller, in one round trip: the set-up and the statement go out behind one
   * another with a single Sync, so the server runs them as one implicit transaction that commits
   * at the Sync. If the set-up fails the statement is skipped, never run with the owner's rights;
   * if the statement fails nothing of it stays. For a read, or a write that nothing can refuse
   * once it ran, whose answer needs nothing else from the transaction.
   */
  statementAsCaller<R extends pg.QueryResultRow = pg.QueryResultRow>(
    caller: Caller,
    statement: { text: string; values: unknown[] },
    options: CallerOptions = {},
  ): Promise<pg.QueryResult<R>> {
    const setup = callerSetup(caller, options)
    return this.shared(options, () =>
      this.onConnection(async (client) => {
        const [, result] = await inOneSync(client, [setup, statement])
        return result as pg.QueryResult<R>
      }),
    )
  }

  /** `run` on a pooled connection; a failure to reach the server is raised as `DatabaseUnavailable`. */
  private async onConnection<T>(run: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    const client = await this.pool.connect().catch((err: unknown) => {
      throw databaseFailure(err)
    })
    try {
      return await run(client)
    } catch (err) {
      throw databaseFailure(err)
    } finally {
      // A broken connection is not queryable any more, and the pool drops it.
      client.release()
    }
  }

  private async shared<T>(options: CallerOptions, run: () => Promise<T>): Promise<T> {
    if (options.shareKey === undefined) return await run()
    const release = await this.share.acquire(options.shareKey)
    try {
      return await run()
    } finally {
      release()
    }
  }

  /**
   * Read-only statements for the caller in one round trip: they go out behind the caller's set-up
   * with a single Sync, so they run as one implicit transaction and the caller's settings hold for
   * all of them and end with it. For work on every change that cannot wait for four round trips;
   * a named statement is planned once per connection.
   */
  asCallerInOneTrip(
    caller: Caller,
    statements: Statement[],
    options: Pick<CallerOptions, 'shareKey'> = {},
  ): Promise<pg.QueryResult[]> {
    const setup = callerSetup(caller, { readOnly: true })
    return this.shared(options, () =>
      this.onConnection(async (client) => (await inOneSync(client, [setup, ...statements])).slice(1)),
    )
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
    try {
      return await this.pool.query<R>(text, params)
    } catch (err) {
      throw databaseFailure(err)
    }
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

  /**
   * A failure to reach the server, before or during the work, is raised as `DatabaseUnavailable`.
   * With a set-up, it is sent right behind the opening and `fn`'s first statement right behind it,
   * in one write: the set-up runs inside the transaction, so if it fails the transaction is
   * aborted and no statement after it runs, least of all with the owner's rights.
   */
  private async transaction<T>(
    fn: (client: pg.PoolClient) => Promise<T>,
    setup?: { text: string; values: unknown[]; name: string },
  ): Promise<T> {
    const client = await this.pool.connect().catch((err: unknown) => {
      throw databaseFailure(err)
    })
    let broken = false
    const { stream } = client.connection
    stream.cork()
    let opening: Promise<unknown>
    let work: Promise<T>
    try {
      opening = Promise.all([client.query('begin'), setup && client.query(setup)])
      try {
        work = fn(client)
      } catch (err) {
        work = Promise.reject(err as Error)
      }
    } finally {
      stream.uncork()
    }
    // Each is awaited below; until then a failure must not count as unhandled.
    opening.catch(() => undefined)
    try {
      const result = await work
      await opening
      await client.query('commit')
      return result
    } catch (err) {
      // A statement behind a failed set-up only says the transaction was aborted: the set-up's
      // own error says why.
      const cause = await opening.then(
        () => err,
        (openingErr: unknown) => openingErr,
      )
      try {
        await client.query('rollback')
      } catch {
        broken = true
      }
      throw databaseFailure(cause)
    } finally {
      client.release(broken)
    }
  }
}
