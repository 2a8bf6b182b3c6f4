import type { Queryable } from '../db/queryable'

export type MailKind = 'signup' | 'magiclink' | 'recovery' | (string & {})

export interface OutgoingMail {
  to: string
  kind: MailKind
  subject: string
  /** Plain text; shown as text, never as markup. */
  body: string
  /** The one address the message asks the reader to open. */
  actionUrl?: string
}

export interface StoredMail {
  id: number
  to: string
  kind: string
  subject: string
  body: string
  actionUrl: string | null
  createdAt: string
}

/** "Sends" a message: it lands in the local outbox. */
export async function sendMail(db: Queryable, mail: OutgoingMail): Promise<void> {
  await db.query(
    'insert into local_mail.outbox (recipient, kind, subject, body, action_url) values ($1, $2, $3, $4, $5)',
    [mail.to, mail.kind, mail.subject, mail.body, mail.actionUrl ?? null],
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
    created_at: string
  }>(
    `select id, recipient, kind, subject, body, action_url, to_json(created_at) #>> '{}' as created_at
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
    createdAt: r.created_at,
  }))
}
