import type { Server } from 'node:http'
import type { Database, Listener } from '../db/database'
import { BlobStore } from './blob-store'
import { sweepChatLeftovers } from './chat-leftovers'

export const BLOB_REMOVALS_CHANNEL = 'storage_blob_removals'
const SWEEP_INTERVAL_MS = 60_000

/**
 * Removes the stored files of objects the database let go (a deleted chat message's pictures):
 * triggers delete the object rows and queue their versions; this deletes the files and the queue
 * rows, on each notification and once a minute for what arrived while nobody listened.
 */
export class BlobRemovals {
  private listener: Listener | null = null
  private timer: NodeJS.Timeout | null = null
  private running: Promise<void> | null = null
  private again = false

  constructor(
    private readonly db: Database,
    private readonly blobs: BlobStore,
  ) {}

  async start(): Promise<void> {
    this.listener = await this.db.listen(BLOB_REMOVALS_CHANNEL, () => this.kick(), {
      onReconnect: () => this.kick(),
    })
    this.timer = setInterval(() => this.kick(), SWEEP_INTERVAL_MS)
    this.timer.unref()
    this.kick()
    await this.idle()
  }

  /** Resolves once every queued removal known so far is done. */
  async idle(): Promise<void> {
    while (this.running) await this.running
  }

  async close(): Promise<void> {
    if (this.timer) clearInterval(this.timer)
    await this.listener?.close()
    await this.idle()
  }

  private kick(): void {
    if (this.running) {
      this.again = true
      return
    }
    this.running = this.sweep()
      .catch((err: Error) => console.error('storage: removing files failed:', err.message))
      .finally(() => {
        this.running = null
        if (this.again) {
          this.again = false
          this.kick()
        }
      })
  }

  private async sweep(): Promise<void> {
    for (;;) {
      const { rows } = await this.db.query<{ version: string }>(
        'select version from storage.blob_removals order by queued_at limit 200',
      )
      if (rows.length === 0) return
      await Promise.all(rows.map((r) => this.blobs.remove(r.version)))
      await this.db.query('delete from storage.blob_removals where version = any ($1::text[])', [
        rows.map((r) => r.version),
      ])
    }
  }
}

/** The address public object addresses are built from, as the database's triggers read it. */
export async function recordPublicAddress(db: Database, baseUrl: string): Promise<void> {
  await db.query(
    `insert into storage.public_address (id, base_url) values (true, $1)
     on conflict (id) do update set base_url = excluded.base_url`,
    [baseUrl],
  )
}

/** Starts the storage's background work with the server and ends it when the server closes. */
export async function attachStorageUpkeep(server: Server, db: Database, dataDir: string, baseUrl: string) {
  await recordPublicAddress(db, baseUrl)
  const removals = new BlobRemovals(db, new BlobStore(dataDir))
  await removals.start()
  const sweepChat = () =>
    sweepChatLeftovers(db).catch((err: Error) =>
      console.error('storage: sweeping chat leftovers failed:', err.message),
    )
  await sweepChat()
  const chatTimer = setInterval(() => void sweepChat(), SWEEP_INTERVAL_MS)
  chatTimer.unref()
  const closeHttp = server.close.bind(server)
  server.close = (callback?: (err?: Error) => void) => {
    clearInterval(chatTimer)
    void removals.close().finally(() => closeHttp(callback))
    return server
  }
  return removals
}
