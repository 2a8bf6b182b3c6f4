import { FunctionsHttpError, type SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { DEFAULT_SUPPORT_ADDRESS } from '../src/config'
import { startTestBackend, type TestBackend } from '../testing/index'
import { SUPPORT_MESSAGES_PER_HOUR } from './kb_send_support_message'

let backend: TestBackend

beforeAll(async () => {
  backend = await startTestBackend()
})
afterAll(async () => backend?.stop())

async function send(client: SupabaseClient, body: unknown) {
  const { data, error } = await client.functions.invoke('kb_send_support_message', { body: body as object })
  if (!error) return { status: 200, body: data as unknown }
  const res = (error as FunctionsHttpError).context as Response
  return { status: res.status, body: (await res.json()) as unknown }
}

const person = (name: string) =>
  backend.createUser({ email: `${name}-${crypto.randomUUID()}@example.test`, password: 'support-password-1' })

describe('writing to support', () => {
  it('mails the message to the support address from the account, with the subject on one line', async () => {
    const me = await person('writer')
    const answer = await send(me.client, {
      subject: 'Broken\r\nBcc: x@evil.test',
      message: 'Line one\nLine two',
    })
    expect(answer).toEqual({ status: 200, body: { sent: true } })
    const [mail] = await backend.mailbox(DEFAULT_SUPPORT_ADDRESS)
    expect(mail).toMatchObject({
      kind: 'support',
      subject: '[Support] Broken Bcc: x@evil.test',
      replyTo: me.user.email,
    })
    expect(mail?.body).toContain(`From: ${me.user.email} (user ${me.user.id})`)
    expect(mail?.body).toContain('Line one\nLine two')
  })

  it.each([
    ['an empty subject', { subject: '  ', message: 'Hi' }, /The subject is required/],
    ['no message', { subject: 'Hi' }, /The message is required/],
    ['a subject over 200 characters', { subject: 'x'.repeat(201), message: 'Hi' }, /at most 200 characters/],
    [
      'a message over 10,000 characters',
      { subject: 'Hi', message: 'x'.repeat(10001) },
      /at most 10,000 characters/,
    ],
    ['a list', ['Hi'], /Send \{ subject, message \}/],
  ])('refuses %s and sends nothing', async (_name, body, error) => {
    const me = await person('bad')
    const before = (await backend.mailbox(DEFAULT_SUPPORT_ADDRESS)).length
    const answer = await send(me.client, body)
    expect(answer.status).toBe(400)
    expect((answer.body as { error: string }).error).toMatch(error)
    expect(await backend.mailbox(DEFAULT_SUPPORT_ADDRESS)).toHaveLength(before)
  })

  it('accepts the limits exactly, counted in characters', async () => {
    const me = await person('full')
    const answer = await send(me.client, { subject: '😀'.repeat(200), message: 'é'.repeat(10000) })
    expect(answer.status).toBe(200)
  })

  it('is refused signed out', async () => {
    const answer = await send(backend.client(), { subject: 'Hi', message: 'Hi' })
    expect(answer.status).toBe(401)
  })

  it('limits each person, also when sent at once, and leaves others free', async () => {
    const me = await person('eager')
    const answers = await Promise.all(
      Array.from({ length: SUPPORT_MESSAGES_PER_HOUR + 2 }, (_, i) =>
        send(me.client, { subject: `Question ${i}`, message: 'Please help' }),
      ),
    )
    expect(answers.filter((a) => a.status === 200)).toHaveLength(SUPPORT_MESSAGES_PER_HOUR)
    const refused = answers.filter((a) => a.status === 429)
    expect(refused).toHaveLength(2)
    expect((refused[0]?.body as { error: string }).error).toMatch(/wait before sending another/)
    const other = await person('other')
    expect((await send(other.client, { subject: 'Hi', message: 'Hi' })).status).toBe(200)
  })
})
