import type { MailSettings } from '../context'
import type { Queryable } from '../db/queryable'
import { MailDeliveryError, oneLine, sendBySmtp, smtpTransport, type SmtpTransport } from './smtp'

export type MailKind = 'signup' | 'magiclink' | 'recovery' | (string & {})

export interface OutgoingMail {
  to: string
  kind: MailKind
  subject: string
  /** Plain text; shown as text, never as markup. */
  body: string
  /** The one address the message asks the reader to open. */
  actionUrl?: string
  /** Where answers go, when not to the sender (its Reply-To header). */
  replyTo?: string
}

export interface StoredMail {
  id: number
  to: string
  kind: string
  subject: string
  body: string
  actionUrl: string | null
  replyTo: string | null
  createdAt: string
}

interface Delivery {
  settings: MailSettings
  transport: SmtpTransport | null
}

// Set once per server process from its settings, so every caller of sendMail delivers the same way.
let delivery: Delivery = { settings: { smtp: null, outbox: true }, transport: null }

export function configureMailDelivery(settings: MailSettings): void {
  delivery.transport?.close()
  delivery = { settings, transport: settings.smtp ? smtpTransport(settings.smtp) : null }
}

/** Where mail goes, for the start-up banner: never the credentials. */
export function describeMailDelivery(settings: MailSettings): string {
  if (settings.smtp) return `SMTP ${settings.smtp.host}:${settings.smtp.port} (TARMELO_SMTP_HOST)`
  return settings.outbox ? 'the local outbox' : 'nowhere: no SMTP server and no outbox, so sending fails'
}

/**
 * Sends a message through the configured mail server, else into the local outbox. With neither,
 * it fails rather than store mail nobody can read.
 */
export async function sendMail(db: Queryable, mail: OutgoingMail): Promise<void> {
  const { settings, transport } = delivery
  if (settings.smtp && transport) return sendBySmtp(transport, settings.smtp, mail)
  if (!settings.outbox) throw new MailDeliveryError('No mail server is configured, so no mail can be sent')
  await db.query(
    'insert into local_mail.outbox (recipient, kind, subject, body, action_url, reply_to) values ($1, $2, $3, $4, $5, $6)',
    [
      oneLine(mail.to),
      mail.kind,
      oneLine(mail.subject),
      mail.body,
      mail.actionUrl ?? null,
      mail.replyTo ? oneLine(mail.replyTo) : null,
    ],
  )
}

/** The messages sent to one address (or all, newest first), as the inbox shows them. */
export async function listMail(db: Queryable, recipient?: string, limit = 200): Promise<StoredMail[]> {
  const { rows } = await db.query<{
    id: string
    recipient: string
    kind: string
    subject: string
    body: string
    action_url: string | null
    reply_to: string | null
    created_at: string
  }>(
    `select id, recipient, kind, subject, body, action_url, reply_to, to_json(created_at) #>> '{}' as created_at
       from local_mail.outbox
      where $1::text is null or lower(recipient) = lower($1)
      order by id desc
      limit $2`,
    [recipient ?? null, limit],
  )
  return rows.map((r) => ({
    id: Number(r.id),
    to: r.recipient,
    kind: r.kind,
    subject: r.subject,
    body: r.body,
    actionUrl: r.action_url,
    replyTo: r.reply_to,
    createdAt: r.created_at,
  }))
}
