import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { sendMail } from './outbox'

let backend: TestBackend
beforeAll(async () => {
  backend = await startTestBackend()
})
afterAll(() => backend?.stop())

describe('local mail inbox', () => {
  it('shows what people wrote as text, and makes only safe links clickable', async () => {
    await sendMail(backend.ctx.db, {
      to: 'eve@example.test',
      kind: 'invite',
      subject: '<script>alert(1)</script> joined',
      body: 'Hi <img src=x onerror=alert(2)> & welcome',
      actionUrl: 'javascript:alert(3)',
    })
    await sendMail(backend.ctx.db, {
      to: 'eve@example.test',
      kind: 'magiclink',
      subject: 'Your sign-in link',
      body: 'Open it',
      actionUrl: 'http://127.0.0.1:5173/auth/confirm?token_hash=abc&type=magiclink',
    })
    const res = await fetch(`${backend.url}/__local/mail?to=eve@example.test`)
    expect(res.headers.get('content-security-policy')).toContain("default-src 'none'")
    const page = await res.text()
    expect(page).toContain('&lt;script&gt;alert(1)&lt;/script&gt; joined')
    expect(page).toContain('Hi &lt;img src=x onerror=alert(2)&gt; &amp; welcome')
    expect(page).not.toContain('<script>')
    expect(page).not.toContain('javascript:')
    expect(page).toContain('href="http://127.0.0.1:5173/auth/confirm?token_hash=abc&amp;type=magiclink"')
  })

  it('answers JSON per address, newest first, and can be emptied', async () => {
    const url = `${backend.url}/__local/mail/messages?to=EVE@example.test`
    const messages = (await (await fetch(url)).json()) as { subject: string }[]
    expect(messages.map((m) => m.subject)).toEqual(['Your sign-in link', '<script>alert(1)</script> joined'])
    expect((await fetch(url, { method: 'DELETE' })).status).toBe(204)
    expect(await (await fetch(url)).json()).toEqual([])
  })
})
