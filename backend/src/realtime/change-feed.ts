import type { Database, Listener } from '../db/database'

export type ChangeType = 'INSERT' | 'UPDATE' | 'DELETE'

/** One captured row change, as the outbox holds it. */
export interface Change {
  id: string
  schema: string
  table: string
  type: ChangeType
  record: Record<string, unknown> | null
  oldRecord: Record<string, unknown> | null
  commitTimestamp: string
}

interface OutboxRow {
  id: string
  schema_name: string
  table_name: string
  change_type: ChangeType
  record: Record<string, unknown> | null
  old_record: Record<string, unknown> | null
  commit_timestamp: string
}

export const OUTBOX_CHANNEL = 'realtime_outbox'
const BATCH = 500
// Rows nobody was notified about (written while no server listened) are dropped after this long.
const STALE_AFTER_SECONDS = 60
const SWEEP_INTERVAL_MS = 60_000
// Delivered rows are deleted together a little later, so a change's delivery never waits on the
// deletion of the one before it.
const PRUNE_DELAY_MS = 200

export interface ChangeSink {
  /** False when nobody listens at all: the rows are then only pruned. */
  hasSubscribers(): boolean
  /** Called once per change, in commit order; the next batch waits for the returned promise. */
  deliver(changes: Change[]): Promise<void>
}

function changeOf(r: OutboxRow): Change {
  return {
    id: r.id,
    schema: r.schema_name,
    table: r.table_name,
    type: r.change_type,
    record: r.record,
    oldRecord: r.old_record,
    commitTimestamp: r.commit_timestamp,
  }
}

function carriedChange(payload: string): Change | null {
  try {
    const change = changeOf(JSON.parse(payload) as OutboxRow)
    return { ...change, id: String(change.id) }
  } catch {
    return null
  }
}

/**
 * Follows the outbox: NOTIFY carries the change itself when it fits, else only its id and the row
 * is read here; changes are handed on in the order the notifications arrived (commit order) and
 * their rows deleted.
 */
export class ChangeFeed {
  private listener: Listener | null = null
  private readonly queue: string[] = []
  // Ids queued, being delivered or delivered and not yet deleted, so a catch-up after a reconnect
  // never sends one twice.
  private readonly pending = new Set<string>()
  // Changes that came whole in their notification, by id, until delivered.
  private readonly carried = new Map<string, Change>()
  private delivered: string[] = []
  private pumping: Promise<void> | null = null
  private pruning: Promise<void> = Promise.resolve()
  private pruneTimer: NodeJS.Timeout | null = null
  private sweepTimer: NodeJS.Timeout | null = null
  private closed = false

  constructor(
    private readonly db: Database,
    private readonly sink: ChangeSink,
  ) {}

  async start(): Promise<void> {
    this.listener = await this.db.listen(OUTBOX_CHANNEL, (payload) => this.enqueue(payload), {
      onReconnect: () => this.catchUp(),
    })
    await this.sweep()
    this.sweepTimer = setInterval(() => void this.sweep(), SWEEP_INTERVAL_MS)
    this.sweepTimer.unref()
  }

  async close(): Promise<void> {
    this.closed = true
    if (this.sweepTimer) clearInterval(this.sweepTimer)
    await this.listener?.close()
    await this.pumping
    if (this.pruneTimer) clearTimeout(this.pruneTimer)
    await this.prune()
  }

  private enqueue(payload: string): void {
    const change = payload.startsWith('{') ? carriedChange(payload) : null
    const id = change?.id ?? payload
    if (this.closed || !/^\d+$/.test(id) || this.pending.has(id)) return
    if (change) this.carried.set(id, change)
    this.pending.add(id)
    this.queue.push(id)
    this.kick()
  }

  /**
   * While the listening connection was down the notifications were lost but the rows stayed in the
   * outbox: queue them, oldest first; the listener holds back what arrived since it came back
   * until they are queued.
   */
  private async catchUp(): Promise<void> {
    const { rows } = await this.db.query<{ id: string }>(
      'select id::text as id from realtime.outbox order by id',
    )
    const missed = rows.map((r) => r.id).filter((id) => !this.pending.has(id))
    if (this.closed || missed.length === 0) return
    for (const id of missed) this.pending.add(id)
    this.queue.push(...missed)
    this.kick()
  }

  private kick(): void {
    if (this.pumping || this.closed) return
    this.pumping = this.pump().finally(() => {
      this.pumping = null
      if (this.queue.length > 0) this.kick()
    })
  }

  private async pump(): Promise<void> {
    while (this.queue.length > 0 && !this.closed) {
      const ids = this.queue.splice(0, BATCH)
      try {
        if (this.sink.hasSubscribers()) await this.sink.deliver(await this.read(ids))
      } catch (err) {
        console.error('realtime: delivering changes failed:', (err as Error).message)
      }
      for (const id of ids) this.carried.delete(id)
      this.delivered.push(...ids)
      if (this.delivered.length >= BATCH) void this.prune()
      else this.pruneTimer ??= setTimeout(() => void this.prune(), PRUNE_DELAY_MS).unref()
    }
  }

  /** Deletes the delivered rows, one deletion after another. */
  private prune(): Promise<void> {
    if (this.pruneTimer) clearTimeout(this.pruneTimer)
    this.pruneTimer = null
    const ids = this.delivered
    this.delivered = []
    if (ids.length === 0) return this.pruning
    this.pruning = this.pruning.then(async () => {
      await this.db
        .query('delete from realtime.outbox where id = any ($1::bigint[])', [ids])
        .catch((err: Error) => console.error('realtime: pruning the outbox failed:', err.message))
      for (const id of ids) this.pending.delete(id)
    })
    return this.pruning
  }

  private async read(ids: string[]): Promise<Change[]> {
    const missing = ids.filter((id) => !this.carried.has(id))
    const byId = new Map<string, Change>()
    if (missing.length > 0) {
      const { rows } = await this.db.query<OutboxRow>(
        `select id::text as id, schema_name, table_name, change_type, record, old_record,
                to_char(commit_timestamp at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"') as commit_timestamp
           from realtime.outbox where id = any ($1::bigint[])`,
        [missing],
      )
      for (const r of rows) byId.set(r.id, changeOf(r))
    }
    return ids.flatMap((id) => {
      const change = this.carried.get(id) ?? byId.get(id)
      return change ? [change] : []
    })
  }

  private async sweep(): Promise<void> {
    // Rows that piled up while the listener was away are delivered once it is back, not swept.
    if (this.listener && !this.listener.listening) return
    await this.db
      .query(
        `delete from realtime.outbox
          where commit_timestamp < now() - make_interval(secs => $1) and not (id = any ($2::bigint[]))`,
        [STALE_AFTER_SECONDS, [...this.pending]],
      )
      .catch((err: Error) => console.error('realtime: sweeping the outbox failed:', err.message))
  }
}
