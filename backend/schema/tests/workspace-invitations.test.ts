import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, roleOf, type People, type Team } from '../../testing/people'

let backend: TestBackend
let people: People
let serial = 0

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'invites')
})
afterAll(async () => backend?.stop())

type Who = keyof People | 'anon'

function clientOf(who: Who): SupabaseClient {
  return who === 'anon' ? backend.client() : people[who].client
}

interface LinkOptions {
  role?: 'member' | 'admin'
  requiresApproval?: boolean
  maxUses?: number | null
  expiresAt?: string | null
}

/** A link made the way the page makes it: a code from the server, then the owner's insert. */
async function createLink(
  team: Team,
  options: LinkOptions = {},
): Promise<{ id: string; invite_code: string }> {
  const owner = people.owner
  const code = await owner.client.rpc('generate_invite_code')
  if (code.error) throw code.error
  const { data, error } = await owner.client
    .from('kb_workspace_invites')
    .insert({
      workspace_id: team.id,
      invite_code: code.data as string,
      role: options.role ?? 'member',
      requires_approval: options.requiresApproval ?? false,
      max_uses: options.maxUses ?? null,
      expires_at: options.expiresAt ?? null,
      created_by: owner.user.id,
    })
    .select('id, invite_code')
    .single()
  if (error) throw error
  return data as { id: string; invite_code: string }
}

async function newPerson(name: string, confirmed = true): Promise<SignedInUser> {
  serial += 1
  const email = `${name}-${serial}@example.test`
  const person = await backend.createUser({
    email,
    password: `${name}-password-1`,
    data: { full_name: name },
  })
  if (!confirmed)
    await backend.sql('update auth.users set email_confirmed_at = null where id = $1', [person.user.id])
  return person
}

async function join(client: SupabaseClient, code: string, userId?: string) {
  const { data, error } = await client.rpc('validate_and_use_invite', {
    p_invite_code: code,
    ...(userId ? { p_user_id: userId } : {}),
  })
  if (error) throw error
  return (data as { success: boolean; error_code: string | null; workspace_id: string | null }[])[0]
}

async function requestToJoin(person: SignedInUser, team: Team, inviteId: string) {
  return person.client
    .from('kb_workspace_join_requests')
    .insert({ workspace_id: team.id, user_id: person.user.id, invite_id: inviteId, status: 'pending' })
    .select()
    .single()
}

async function storeEmailInvite(
  team: Team,
  email: string,
  options: { status?: string; expired?: boolean } = {},
) {
  const token = `${String(++serial).padStart(4, '0')}${'ab'.repeat(30)}`
  await backend.sql(
    `insert into kb_workspace_email_invites (workspace_id, email, role, status, invite_token, invited_by, expires_at)
     values ($1, $2, 'admin', $3, $4, $5, now() + case when $6 then interval '-1 day' else interval '7 days' end)`,
    [team.id, email, options.status ?? 'pending', token, people.owner.user.id, options.expired ?? false],
  )
  return token
}

const MANAGERS_ONLY: { who: Who; allowed: boolean }[] = [
  { who: 'owner', allowed: true },
  { who: 'admin', allowed: true },
  { who: 'member', allowed: false },
  { who: 'outsider', allowed: false },
  { who: 'anon', allowed: false },
]

describe('rights on links, requests and invitations', () => {
  test.each(MANAGERS_ONLY)(
    '$who lists the links and the e-mail invitations: $allowed',
    async ({ who, allowed }) => {
      const team = await createTeam(backend, people)
      const link = await createLink(team)
      await storeEmailInvite(team, `listed-${serial}@example.test`)
      const links = await clientOf(who).from('kb_workspace_invites').select('id').eq('workspace_id', team.id)
      const invites = await clientOf(who)
        .from('kb_workspace_email_invites')
        .select('id')
        .eq('workspace_id', team.id)
      expect(links.data ?? []).toEqual(allowed ? [{ id: link.id }] : [])
      expect((invites.data ?? []).length).toBe(allowed ? 1 : 0)
    },
  )

  test.each(MANAGERS_ONLY)('$who creates a link: $allowed', async ({ who, allowed }) => {
    const team = await createTeam(backend, people)
    const client = clientOf(who)
    const { error } = await client.from('kb_workspace_invites').insert({
      workspace_id: team.id,
      invite_code: 'f'.repeat(31) + String(serial++ % 10),
      role: 'member',
      created_by: who === 'anon' ? null : people[who].user.id,
    })
    expect(error === null).toBe(allowed)
    expect(
      await backend.sql('select 1 from kb_workspace_invites where workspace_id = $1', [team.id]),
    ).toHaveLength(allowed ? 1 : 0)
  })

  test.each(MANAGERS_ONLY)('$who deactivates a link: $allowed', async ({ who, allowed }) => {
    const team = await createTeam(backend, people)
    const link = await createLink(team)
    await clientOf(who).from('kb_workspace_invites').update({ is_active: false }).eq('id', link.id)
    const [row] = await backend.sql<{ is_active: boolean }>(
      'select is_active from kb_workspace_invites where id = $1',
      [link.id],
    )
    expect(row?.is_active).toBe(!allowed)
  })

  test.each(MANAGERS_ONLY)(
    '$who approves, denies and sees the requester: $allowed',
    async ({ who, allowed }) => {
      const team = await createTeam(backend, people)
      const link = await createLink(team, { requiresApproval: true })
      const [first, second] = [await newPerson('Rae'), await newPerson('Sol')]
      const a = (await requestToJoin(first, team, link.id)).data as { id: string }
      const b = (await requestToJoin(second, team, link.id)).data as { id: string }
      const client = clientOf(who)
      const profile = await client.from('kb_profiles').select('full_name').eq('id', first.user.id)
      expect(profile.data ?? []).toEqual(allowed ? [{ full_name: 'Rae' }] : [])
      const approval = await client.rpc('approve_join_request', { p_request_id: a.id })
      expect(approval.error === null).toBe(allowed)
      await client.from('kb_workspace_join_requests').update({ status: 'denied' }).eq('id', b.id)
      const rows = await backend.sql<{ status: string; reviewed_by: string | null }>(
        'select status, reviewed_by from kb_workspace_join_requests where id = any($1) order by requested_at',
        [[a.id, b.id]],
      )
      const reviewer = who === 'anon' ? null : people[who].user.id
      expect(rows).toEqual(
        allowed
          ? [
              { status: 'approved', reviewed_by: reviewer },
              { status: 'denied', reviewed_by: reviewer },
            ]
          : [
              { status: 'pending', reviewed_by: null },
              { status: 'pending', reviewed_by: null },
            ],
      )
      expect(await roleOf(backend, team.id, first.user.id)).toBe(allowed ? 'member' : null)
    },
  )

  test.each(MANAGERS_ONLY)('$who cancels an e-mail invitation: $allowed', async ({ who, allowed }) => {
    const team = await createTeam(backend, people)
    const token = await storeEmailInvite(team, `cancel-${serial}@example.test`)
    await clientOf(who)
      .from('kb_workspace_email_invites')
      .update({ status: 'cancelled' })
      .eq('invite_token', token)
    const [row] = await backend.sql<{ status: string }>(
      'select status from kb_workspace_email_invites where invite_token = $1',
      [token],
    )
    expect(row?.status).toBe(allowed ? 'cancelled' : 'pending')
  })

  test('no link is made for a personal workspace, nor one that gives "owner"', async () => {
    const [personal] = await backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [people.owner.user.id],
    )
    const team = await createTeam(backend, people)
    const base = { invite_code: 'e'.repeat(32), created_by: people.owner.user.id }
    const inPersonal = await people.owner.client
      .from('kb_workspace_invites')
      .insert({ ...base, workspace_id: personal?.id })
    const asOwner = await people.owner.client
      .from('kb_workspace_invites')
      .insert({ ...base, workspace_id: team.id, role: 'owner' })
    expect(inPersonal.error?.code).toBe('42501')
    expect(asOwner.error?.code).toBe('23514')
  })
})

describe('finding a link by its code', () => {
  test('answers the one active link with its workspace summary, and nothing for a deactivated one', async () => {
    const team = await createTeam(backend, people)
    const link = await createLink(team)
    const found = await people.outsider.client.rpc('get_invite_by_code', { p_invite_code: link.invite_code })
    expect(found.data).toMatchObject({
      id: link.id,
      kb_workspaces: { id: team.id, slug: team.slug, name: expect.any(String) },
    })
    await people.owner.client.from('kb_workspace_invites').update({ is_active: false }).eq('id', link.id)
    const gone = await people.outsider.client.rpc('get_invite_by_code', { p_invite_code: link.invite_code })
    expect(gone.data).toBeNull()
    const anon = await backend.client().rpc('get_invite_by_code', { p_invite_code: link.invite_code })
    expect(anon.error).not.toBeNull()
  })

  test('stops a person who tries many codes within a minute', async () => {
    const person = await newPerson('Guesser')
    const answers = []
    for (let i = 0; i < 31; i++) {
      answers.push(
        await person.client.rpc('get_invite_by_code', { p_invite_code: i.toString(16).padStart(32, '0') }),
      )
    }
    expect(answers.slice(0, 30).every((a) => a.error === null)).toBe(true)
    expect(answers[30]?.error?.message).toBe('Too many invite links opened; wait a minute and try again')
  })
})

describe('joining through a link', () => {
  test('joins with the link’s role and counts the use', async () => {
    const team = await createTeam(backend, people)
    const link = await createLink(team, { role: 'admin' })
    const person = await newPerson('Joiner')
    expect(await join(person.client, link.invite_code)).toMatchObject({
      success: true,
      workspace_id: team.id,
    })
    expect(await roleOf(backend, team.id, person.user.id)).toBe('admin')
    const [row] = await backend.sql<{ use_count: number }>(
      'select use_count from kb_workspace_invites where id = $1',
      [link.id],
    )
    expect(row?.use_count).toBe(1)
  })

  test.each([
    { name: 'a link that needs approval', options: { requiresApproval: true }, code: 'approval_required' },
    { name: 'an expired link', options: { expiresAt: '2020-01-01T00:00:00Z' }, code: 'expired' },
    { name: 'a used-up link', options: { maxUses: 1 }, code: 'limit_reached', usedUp: true },
  ])('refuses $name', async ({ options, code, usedUp }) => {
    const team = await createTeam(backend, people)
    const link = await createLink(team, options)
    if (usedUp) await join((await newPerson('First')).client, link.invite_code)
    const person = await newPerson('Late')
    expect(await join(person.client, link.invite_code)).toMatchObject({ success: false, error_code: code })
    expect(await roleOf(backend, team.id, person.user.id)).toBeNull()
  })

  test('joins only as the signed-in person, never as the one a parameter names', async () => {
    const team = await createTeam(backend, people)
    const link = await createLink(team)
    const victim = await newPerson('Victim')
    const result = await join(people.outsider.client, link.invite_code, victim.user.id)
    expect(result).toMatchObject({ success: false, error_code: 'wrong_account' })
    expect(await roleOf(backend, team.id, victim.user.id)).toBeNull()
  })

  // Many people at once: accounts made directly and calls made as each of them, as the REST layer
  // would make them, since signing in a hundred people trips the sign-in limit.
  test.each([
    { crowd: 12, uses: 1 },
    { crowd: 100, uses: 10 },
  ])('holds a limit of $uses when $crowd join at once', async ({ crowd, uses }) => {
    const team = await createTeam(backend, people)
    const link = await createLink(team, { maxUses: uses })
    const joiners = await backend.sql<{ id: string }>(
      `insert into auth.users (email, email_confirmed_at)
       select 'crowd-' || $1::text || '-' || i || '@example.test', now() from generate_series(1, $2::int) i
       returning id`,
      [team.id, crowd],
    )
    const results = await Promise.all(
      joiners.map(({ id }) =>
        backend.ctx.db.asCaller(
          { role: 'authenticated', claims: { sub: id, role: 'authenticated' }, userId: id, token: null },
          async (c) =>
            (
              await c.query<{ success: boolean; error_code: string | null }>(
                'select * from public.validate_and_use_invite($1)',
                [link.invite_code],
              )
            ).rows[0],
        ),
      ),
    )
    expect(results.filter((r) => r?.success)).toHaveLength(uses)
    expect(results.filter((r) => !r?.success).every((r) => r?.error_code === 'limit_reached')).toBe(true)
    const members = await backend.sql('select 1 from kb_workspace_members where workspace_id = $1', [team.id])
    expect(members).toHaveLength(3 + uses)
  })

  test('lets a removed member join again with a new link', async () => {
    const team = await createTeam(backend, people)
    const person = await newPerson('Returner')
    await join(person.client, (await createLink(team)).invite_code)
    await people.owner.client
      .from('kb_workspace_members')
      .delete()
      .eq('workspace_id', team.id)
      .eq('user_id', person.user.id)
    expect(await join(person.client, (await createLink(team)).invite_code)).toMatchObject({ success: true })
  })
})

describe('join requests', () => {
  test('take their workspace, role and state from the link, whatever the client sent', async () => {
    const team = await createTeam(backend, people)
    const other = await createTeam(backend, people)
    const link = await createLink(team, { requiresApproval: true, role: 'admin' })
    const person = await newPerson('Asker')
    const { data, error } = await person.client
      .from('kb_workspace_join_requests')
      .insert({ workspace_id: other.id, user_id: person.user.id, invite_id: link.id, status: 'pending' })
      .select('workspace_id, role, status')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ workspace_id: team.id, role: 'admin', status: 'pending' })
  })

  test.each([
    { name: 'an auto-join link', options: { requiresApproval: false } },
    { name: 'an expired link', options: { requiresApproval: true, expiresAt: '2020-01-01T00:00:00Z' } },
  ])('are refused through $name', async ({ options }) => {
    const team = await createTeam(backend, people)
    const link = await createLink(team, options)
    const { error } = await requestToJoin(await newPerson('Asker'), team, link.id)
    expect(error?.message).toMatch(/invalid|joins without a request/)
  })

  test('approval gives the link’s role; a denied person asks again only through another link', async () => {
    const team = await createTeam(backend, people)
    const adminLink = await createLink(team, { requiresApproval: true, role: 'admin' })
    const approved = await newPerson('Approved')
    const request = (await requestToJoin(approved, team, adminLink.id)).data as { id: string }
    const approval = await people.admin.client.rpc('approve_join_request', { p_request_id: request.id })
    expect(approval.data).toMatchObject({
      status: 'approved',
      role: 'admin',
      reviewed_by: people.admin.user.id,
    })
    expect(await roleOf(backend, team.id, approved.user.id)).toBe('admin')

    const denied = await newPerson('Denied')
    const first = (await requestToJoin(denied, team, adminLink.id)).data as { id: string }
    await people.owner.client
      .from('kb_workspace_join_requests')
      .update({ status: 'denied' })
      .eq('id', first.id)
    expect((await requestToJoin(denied, team, adminLink.id)).error?.code).toBe('23505')
    const otherLink = await createLink(team, { requiresApproval: true })
    expect((await requestToJoin(denied, team, otherLink.id)).error).toBeNull()
  })

  test('approving one who became a member meanwhile marks the request and adds nothing', async () => {
    const team = await createTeam(backend, people)
    const person = await newPerson('Twice')
    const request = (
      await requestToJoin(person, team, (await createLink(team, { requiresApproval: true })).id)
    ).data as { id: string }
    await join(person.client, (await createLink(team)).invite_code)
    const approval = await people.owner.client.rpc('approve_join_request', { p_request_id: request.id })
    expect(approval.data).toMatchObject({ status: 'approved' })
    expect(await roleOf(backend, team.id, person.user.id)).toBe('member')
  })

  test('approval and denial reach the requester by mail, in their language', async () => {
    const team = await createTeam(backend, people)
    const link = await createLink(team, { requiresApproval: true })
    const [approved, denied] = [await newPerson('Mailed'), await newPerson('Refused')]
    await backend.sql("update kb_profiles set language = 'fr' where id = $1", [denied.user.id])
    const a = (await requestToJoin(approved, team, link.id)).data as { id: string }
    const d = (await requestToJoin(denied, team, link.id)).data as { id: string }
    await people.owner.client.rpc('approve_join_request', { p_request_id: a.id })
    await people.owner.client
      .from('kb_workspace_join_requests')
      .update({ status: 'denied', denial_reason: 'Team is full' })
      .eq('id', d.id)
    const [name] = await backend.sql<{ name: string }>('select name from kb_workspaces where id = $1', [
      team.id,
    ])
    await expect
      .poll(async () => (await backend.mailbox(approved.user.email as string)).map((m) => m.subject))
      .toEqual([`Your request to join "${name?.name}" was approved`])
    await expect
      .poll(async () => (await backend.mailbox(denied.user.email as string)).map((m) => [m.subject, m.body]))
      .toEqual([
        [
          `Votre demande pour rejoindre « ${name?.name} » a été refusée`,
          `Un administrateur de « ${name?.name} » a refusé votre demande.\n\nMotif : Team is full`,
        ],
      ])
    expect(await backend.sql('select 1 from tarmelo_internal.mail_queue')).toEqual([])
  })

  test('cannot be approved by an update, only by the procedure', async () => {
    const team = await createTeam(backend, people)
    const person = await newPerson('Sneaky')
    const link = await createLink(team, { requiresApproval: true })
    const request = (await requestToJoin(person, team, link.id)).data as { id: string }
    const { data } = await people.owner.client
      .from('kb_workspace_join_requests')
      .update({ status: 'approved' })
      .eq('id', request.id)
      .select()
    expect(data ?? []).toEqual([])
    expect(await roleOf(backend, team.id, person.user.id)).toBeNull()
  })
})

describe('accepting an invitation by e-mail', () => {
  async function accept(person: SignedInUser, token: string) {
    const { data, error } = await person.client.rpc('accept_email_invite', { p_invite_token: token })
    if (error) throw error
    return (data as { success: boolean; error_code: string | null; workspace_slug: string | null }[])[0]
  }

  test('makes the named, confirmed person a member with the role, once', async () => {
    const team = await createTeam(backend, people)
    const person = await newPerson('Invitee')
    const token = await storeEmailInvite(team, person.user.email as string)
    const invite = await person.client
      .from('kb_workspace_email_invites')
      .select('status, kb_workspaces (name, slug), inviter:kb_profiles!invited_by (full_name)')
      .eq('invite_token', token)
      .single()
    expect(invite.data).toMatchObject({
      status: 'pending',
      kb_workspaces: { slug: team.slug },
      inviter: { full_name: expect.stringMatching(/^Owner/) },
    })
    expect(await accept(person, token)).toMatchObject({ success: true, workspace_slug: team.slug })
    expect(await roleOf(backend, team.id, person.user.id)).toBe('admin')
    expect(await accept(person, token)).toMatchObject({ success: false, error_code: 'accepted' })
  })

  test.each([
    { name: 'someone else', code: 'wrong_account', setUp: () => ({}) },
    { name: 'the person before confirming the address', code: 'unconfirmed', confirmed: false },
    { name: 'the person after expiry', code: 'expired', invite: { expired: true } },
    { name: 'the person after cancellation', code: 'cancelled', invite: { status: 'cancelled' } },
  ])('refuses $name', async ({ code, confirmed, invite, name }) => {
    const team = await createTeam(backend, people)
    const invitee = await newPerson('Named', confirmed ?? true)
    const token = await storeEmailInvite(team, invitee.user.email as string, invite)
    const acceptor = name === 'someone else' ? await newPerson('Other') : invitee
    expect(await accept(acceptor, token)).toMatchObject({ success: false, error_code: code })
    expect(await roleOf(backend, team.id, acceptor.user.id)).toBeNull()
    const [row] = await backend.sql<{ status: string }>(
      'select status from kb_workspace_email_invites where invite_token = $1',
      [token],
    )
    expect(row?.status).toBe(invite?.status ?? 'pending')
  })

  test('an outsider sees neither the invitation nor its workspace', async () => {
    const team = await createTeam(backend, people)
    const token = await storeEmailInvite(team, `someone-${serial}@example.test`)
    const invite = await people.outsider.client
      .from('kb_workspace_email_invites')
      .select('id')
      .eq('invite_token', token)
    const workspace = await people.outsider.client.from('kb_workspaces').select('id').eq('id', team.id)
    expect(invite.data).toEqual([])
    expect(workspace.data).toEqual([])
  })
})
