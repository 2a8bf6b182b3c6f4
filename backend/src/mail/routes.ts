import { Hono } from 'hono'
import { html } from 'hono/html'
import type { AppContext } from '../context'
import { sendPage } from '../http/page'
import { listMail, type StoredMail } from './outbox'

/** Only addresses a mail link may lead to are made clickable; anything else stays text. */
function clickable(address: string | null): string | null {
  if (!address) return null
  try {
    const { protocol } = new URL(address)
    return ['http:', 'https:', 'tarmelo:'].includes(protocol) ? address : null
  } catch {
    return null
  }
}

function messageCard(m: StoredMail) {
  const link = clickable(m.actionUrl)
  return html`<article class="card">
    <h2>${m.subject}</h2>
    <div class="meta">To ${m.to} · ${m.kind} · ${m.createdAt}</div>
    <pre>${m.body}</pre>
    ${link ? html`<p><a href="${link}">Open the link</a></p>` : ''}
  </article>`
}

/** The local outbox: a page for a person, JSON for tests (`?to=` narrows it to one address). */
export function createMailRoutes(ctx: AppContext): Hono {
  const app = new Hono()

  app.get('/', async (c) => {
    const to = c.req.query('to') || undefined
    const messages = await listMail(ctx.db, to)
    return sendPage(
      c,
      'Local mail',
      html`<h1>Local mail${to ? html` for ${to}` : ''}</h1>
        <p class="meta">Every message the backend sends lands here. Newest first.</p>
        ${messages.length ? messages.map(messageCard) : html`<p>No messages yet.</p>`}`,
    )
  })

  app.get('/messages', async (c) => c.json(await listMail(ctx.db, c.req.query('to') || undefined)))

  app.delete('/messages', async (c) => {
    const to = c.req.query('to') || null
    await ctx.db.query(
      'delete from local_mail.outbox where $1::text is null or lower(recipient) = lower($1)',
      [to],
    )
    return c.body(null, 204)
  })

  return app
}
