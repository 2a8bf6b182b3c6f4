import type { Server } from 'node:http'
import type { Database, Listener } from '../db/database'
import { sendMail } from './outbox'

export const MAIL_QUEUE_CHANNEL = 'kb_mail_queue'
// Mail a failed delivery left behind is tried again this often.
const RETRY_INTERVAL_MS = 60_000

interface QueuedMail {
  id: string
  recipient: string
  kind: string
  subject: string
  body: string
}

/**
 * Sends the mail the database queued (a reviewed join request) through the mail module: on each
 * notification, once a minute for what a failure or a pause left, one process per backend.
 */
export class MailQueue {
  private listener: Listener | null = null
  private timer: NodeJS.Timeout | null = null
  private running: Promise<void> | null = null
  private again = false

  constructor(private readonly db: Database) {}

  async start(): Promise<void> {
    this.listener = await this.db.listen(MAIL_QUEUE_CHANNEL, () => this.kick(), {
      onReconnect: () => this.kick(),
    })
    this.timer = setInterval(() => this.kick(), RETRY_INTERVAL_MS)
    this.timer.unref()
    this.kick()
  }

  async close(): Promise<void> {
    if (this.timer) clearInterval(this.timer)
    await this.listener?.close()
    while (this.running) await this.running
  }

  private kick(): void {
    if (this.running) {
      this.again = true
      return
    }
    this.running = this.drain()
      .catch((err: Error) => console.error('mail: sending queued mail failed:', err.message))
      .finally(() => {
        this.running = null
        if (this.again) {
          this.again = false
          this.kick()
        }
      })
  }

  // Each message leaves the queue only once it was handed on; a failure stops the round.
  private async drain(): Promise<void> {
    for (;;) {
      const { rows } = await this.db.query<QueuedMail>(
        'select id, recipient, kind, subject, body from tarmelo_internal.mail_queue order by id limit 50',
      )
      if (rows.length === 0) return
      for (const mail of rows) {
        await sendMail(this.db, {
          to: mail.recipient,
          kind: mail.kind,
          subject: mail.subject,
          body: mail.body,
        })
        await this.db.query('delete from tarmelo_internal.mail_queue where id = $1', [mail.id])
      }
    }
  }
}

/** Sends queued mail while the server runs and stops when it closes. */
export async function attachMailQueue(server: Server, db: Database): Promise<MailQueue> {
  const queue = new MailQueue(db)
  await queue.start()
  const closeHttp = server.close.bind(server)
  server.close = (callback?: (err?: Error) => void) => {
    void queue.close().finally(() => closeHttp(callback))
    return server
  }
  return queue
}
