import { FunctionsHttpError, type SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { configureMailDelivery } from '../src/mail/outbox'
import { startTestBackend, type TestBackend } from '../testing/index'
import { createPeople, createTeam, type People } from '../testing/people'
import { INVITES_PER_HOUR } from './kb_send_workspace_invite'

const SITE = 'http://tarmelo.example.test'
let backend: TestBackend
let people: People

beforeAll(async () => {
  backend = await startTestBackend({ env: { SITE_URL: SITE } })
  people = await createPeople(backend, 'sender')
})
afterAll(async () => backend?.stop())

async function send(client: SupabaseClient, body: Record<string, unknown>) {
  const { data, error } = await client.functions.invoke('kb_send_workspace_invite', { body })
  if (!error) return { status: 200, body: data as { invite: { id: string; email: string } } }
  const res = (error as FunctionsHttpError).context as Response
  return { status: res.status, body: (await res.json()) as { error: string } }
}

async function pending(workspaceId: string) {
  return backend.sql<{ email: string; role: string; invited_by: string }>(
    "select email, role, invited_by from kb_workspace_email_invites where workspace_id = $1 and status = 'pending'",
    [workspaceId],
  )
}

describe('sending an invitation by e-mail', () => {
  test('stores one pending invitation in lower case and mails a link to the site address', async () => {
    const team = await createTeam(backend, people)
    const answer = await send(people.admin.client, {
      workspaceId: team.id,
      email: ' New.Person@Example.TEST ',
      role: 'admin',
    })
    expect(answer.status).toBe(200)
    expect(await pending(team.id)).toEqual([
      { email: 'new.person@example.test', role: 'admin', invited_by: people.admin.user.id },
    ])
    const [mail] = await backend.mailbox('new.person@example.test')
    const [row] = await backend.sql<{ invite_token: string }>(
      'select invite_token from kb_workspace_email_invites where workspace_id = $1',
      [team.id],
    )
    expect(mail?.actionUrl).toBe(`${SITE}/invite/${row?.invite_token}`)
    expect(mail?.subject).not.toMatch(/[\r\n]/)
    expect(mail?.body).toContain('valid for 7 days')
    expect(mail?.body).toContain(mail?.actionUrl)
  })

  test('a second invitation to the address replaces the first', async () => {
    const team = await createTeam(backend, people)
    await send(people.owner.client, { workspaceId: team.id, email: 'again@example.test', role: 'member' })
    await send(people.owner.client, { workspaceId: team.id, email: 'again@example.test', role: 'admin' })
    expect(await pending(team.id)).toEqual([
      expect.objectContaining({ email: 'again@example.test', role: 'admin' }),
    ])
    const statuses = await backend.sql<{ status: string }>(
      'select status from kb_workspace_email_invites where workspace_id = $1 order by created_at',
      [team.id],
    )
    expect(statuses.map((s) => s.status)).toEqual(['cancelled', 'pending'])
  })

  test.each([
    { name: 'a plain member', who: 'member', email: 'x@example.test', role: 'member', status: 403 },
    { name: 'an outsider', who: 'outsider', email: 'x@example.test', role: 'member', status: 403 },
    { name: 'the role "owner"', who: 'owner', email: 'x@example.test', role: 'owner', status: 400 },
    {
      name: 'an address without a dot in its domain',
      who: 'owner',
      email: 'x@example',
      role: 'member',
      status: 400,
    },
    {
      name: 'the sender’s own address',
      who: 'owner',
      email: 'sender-owner@example.test',
      role: 'member',
      status: 400,
    },
    {
      name: 'an address that is already a member',
      who: 'owner',
      email: 'SENDER-member@example.test',
      role: 'admin',
      status: 409,
    },
  ] as const)('refuses $name', async ({ who, email, role, status }) => {
    const team = await createTeam(backend, people)
    const answer = await send(people[who].client, { workspaceId: team.id, email, role })
    expect(answer.status).toBe(status)
    expect(answer.body).toEqual({ error: expect.any(String) })
    expect(await pending(team.id)).toEqual([])
  })

  test('refuses a caller who is not signed in', async () => {
    const team = await createTeam(backend, people)
    const answer = await send(backend.client(), {
      workspaceId: team.id,
      email: 'x@example.test',
      role: 'member',
    })
    expect(answer.status).toBe(401)
  })

  test('limits how many invitations one person sends in an hour', async () => {
    const team = await createTeam(backend, people)
    await backend.sql(
      `insert into kb_workspace_email_invites (workspace_id, email, role, invite_token, invited_by, expires_at, status)
       select $1, 'bulk' || n || '@example.test', 'member', lpad(to_hex(n), 64, '0'), $2, now() + interval '7 days', 'cancelled'
       from generate_series(1, $3) n`,
      [team.id, people.admin.user.id, INVITES_PER_HOUR],
    )
    const answer = await send(people.admin.client, {
      workspaceId: team.id,
      email: 'one-more@example.test',
      role: 'member',
    })
    expect(answer).toEqual({
      status: 429,
      body: { error: 'Too many invitations sent; wait a while and try again' },
    })
    expect(await pending(team.id)).toEqual([])
  })

  test('tells the sender when the invitation was saved but the mail could not go', async () => {
    const team = await createTeam(backend, people)
    configureMailDelivery({ smtp: null, outbox: false })
    try {
      const answer = await send(people.owner.client, {
        workspaceId: team.id,
        email: 'unsent@example.test',
        role: 'member',
      })
      expect(answer.status).toBe(502)
      expect((answer.body as { error: string }).error).toMatch(/^The invitation was saved but not sent/)
    } finally {
      configureMailDelivery(backend.ctx.config.mail)
    }
    expect(await pending(team.id)).toEqual([expect.objectContaining({ email: 'unsent@example.test' })])
  })
})
