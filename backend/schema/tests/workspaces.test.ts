import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People } from '../../testing/people'

let backend: TestBackend
let people: People

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'ws')
})
afterAll(async () => backend?.stop())

interface MembershipWithWorkspace {
  role: string
  kb_workspaces: {
    id: string
    slug: string
    name: string
    is_personal: boolean
    currency: string | null
  } | null
}

async function listOf(who: keyof People): Promise<MembershipWithWorkspace[]> {
  const { client, user } = people[who]
  const { data, error } = await client
    .from('kb_workspace_members')
    .select('role, kb_workspaces (*)')
    .eq('user_id', user.id)
  expect(error).toBeNull()
  return data as unknown as MembershipWithWorkspace[]
}

describe('personal workspace', () => {
  test('comes with a new account: the person owns it and it is their only workspace', async () => {
    const { client, user } = await backend.signUp({
      email: 'Grace.Hopper@example.test',
      password: 'grace-password-1',
      data: { full_name: 'Grace Hopper' },
    })
    const { data, error } = await client
      .from('kb_workspace_members')
      .select('role, kb_workspaces (*)')
      .eq('user_id', user.id)
    expect(error).toBeNull()
    expect(data).toEqual([
      {
        role: 'owner',
        kb_workspaces: expect.objectContaining({
          name: 'Grace Hopper',
          slug: 'grace-hopper',
          is_personal: true,
          currency: 'EUR',
          created_by: user.id,
        }),
      },
    ])
  })

  // Five sign-ups in a row, each hashing a password: slow on a busy machine.
  test('slugs stay unique and valid for similar or odd e-mail addresses', async () => {
    const emails = ['twin@one.test', 'twin@two.test', 'Twin@three.test', 'x@short.test', '..@dots.test']
    for (const email of emails) await backend.createUser({ email, password: 'twin-password-1' })
    const rows = await backend.sql<{ email: string; slug: string; name: string }>(
      `select u.email, w.slug, w.name from kb_workspaces w join auth.users u on u.id = w.created_by
       where w.is_personal and lower(u.email) = any($1) order by u.created_at`,
      [emails.map((e) => e.toLowerCase())],
    )
    expect(rows.map((r) => r.slug)).toEqual(['twin', 'twin-2', 'twin-3', 'user', 'user-2'])
    // Without a full name the workspace is named after the address's local part.
    expect(rows.map((r) => r.name.toLowerCase())).toEqual(['twin', 'twin', 'twin', 'x', '..'])
  }, 60_000)

  test('cannot be deleted, and its owner cannot leave it', async () => {
    const { client, user } = people.member
    const personal = (await listOf('member')).find((m) => m.kb_workspaces?.is_personal)?.kb_workspaces
    expect(personal).toBeTruthy()
    const id = personal?.id ?? ''
    const deleted = await client.from('kb_workspaces').delete().eq('id', id).select()
    expect(deleted.data).toEqual([])
    const left = await client
      .from('kb_workspace_members')
      .delete()
      .eq('workspace_id', id)
      .eq('user_id', user.id)
    expect(left.error?.message).toMatch(/last owner/)
    expect(
      await backend.sql('select 1 from kb_workspace_members where workspace_id = $1', [id]),
    ).toHaveLength(1)
  })

  test("clients cannot create a personal workspace or one in somebody else's name", async () => {
    const { client, user } = people.outsider
    const personal = await client
      .from('kb_workspaces')
      .insert({ name: 'Second personal', slug: 'second-personal', is_personal: true, created_by: user.id })
      .select()
      .single()
    expect(personal.error?.code).toBe('42501')
    const forged = await client
      .from('kb_workspaces')
      .insert({
        name: 'Forged',
        slug: 'forged-creator',
        is_personal: false,
        created_by: people.owner.user.id,
      })
      .select()
      .single()
    expect(forged.error?.code).toBe('42501')
    expect(
      await backend.sql("select 1 from kb_workspaces where slug in ('second-personal', 'forged-creator')"),
    ).toEqual([])
  })
})

describe('creating a team workspace', () => {
  test('the read-back returns the row, the creator is its owner, and the default channel follows', async () => {
    const { client, user } = people.owner
    const created = await client
      .from('kb_workspaces')
      .insert({
        name: 'Rocket Team',
        slug: 'rocket-team',
        description: 'We build rockets',
        is_personal: false,
        created_by: user.id,
      })
      .select()
      .single()
    expect(created.error).toBeNull()
    expect(created.data).toMatchObject({
      name: 'Rocket Team',
      slug: 'rocket-team',
      is_personal: false,
      created_by: user.id,
    })
    const workspaceId = (created.data as { id: string }).id

    const channel = await client
      .from('kb_channels')
      .insert({
        name: 'general',
        description: 'General discussions for the workspace',
        workspace_id: workspaceId,
        created_by: user.id,
        is_private: false,
      })
      .select()
      .single()
    expect(channel.error).toBeNull()
    expect(channel.data).toMatchObject({
      name: 'general',
      workspace_id: workspaceId,
      is_archived: false,
      channel_type: null,
    })
    const channelId = (channel.data as { id: string }).id
    const joined = await client.from('kb_channel_members').insert({ channel_id: channelId, user_id: user.id })
    expect(joined.error).toBeNull()

    const mine = await listOf('owner')
    expect(mine.find((m) => m.kb_workspaces?.id === workspaceId)?.role).toBe('owner')

    const bySlug = await client
      .from('kb_workspaces')
      .select('*, kb_workspace_members!inner (role)')
      .eq('slug', 'rocket-team')
      .eq('kb_workspace_members.user_id', user.id)
      .single()
    expect(bySlug.error).toBeNull()
    expect(bySlug.data).toMatchObject({ id: workspaceId, kb_workspace_members: [{ role: 'owner' }] })

    const channels = await client
      .from('kb_channels')
      .select(
        '*, kb_channel_members (id, user_id, joined_at, last_read_at, kb_profiles (id, username, full_name, avatar_url))',
      )
      .eq('workspace_id', workspaceId)
      .eq('is_archived', false)
      .order('created_at', { ascending: true })
    expect(channels.error).toBeNull()
    expect(channels.data).toEqual([
      expect.objectContaining({
        id: channelId,
        kb_channel_members: [
          expect.objectContaining({
            user_id: user.id,
            kb_profiles: expect.objectContaining({ id: user.id }),
          }),
        ],
      }),
    ])
  })

  test('a taken slug is a unique violation, also when the other workspace is invisible to the caller', async () => {
    const { client, user } = people.outsider
    const taken = await client
      .from('kb_workspaces')
      .insert({ name: 'Copy', slug: 'rocket-team', is_personal: false, created_by: user.id })
      .select()
      .single()
    expect(taken.error?.code).toBe('23505')
  })

  test('slugs that break the address rules are refused by the backend too', async () => {
    const { client, user } = people.outsider
    for (const slug of ['a', 'Ab', 'a--b', '-ab', 'ab-', 'x'.repeat(31), 'has space']) {
      const { error } = await client.from('kb_workspaces').insert({ name: 'Bad', slug, created_by: user.id })
      expect(error?.code, slug).toBe('23514')
    }
  })

  test('a channel cannot be put into a workspace the caller is not a member of', async () => {
    const team = await createTeam(backend, people)
    const { client, user } = people.outsider
    const { error } = await client
      .from('kb_channels')
      .insert({ name: 'intrusion', workspace_id: team.id, created_by: user.id, is_private: false })
      .select()
      .single()
    expect(error?.code).toBe('42501')
  })
  test('a private channel is read back by its creator and seen afterwards by its members only', async () => {
    const team = await createTeam(backend, people)
    const { client, user } = people.admin
    const created = await client
      .from('kb_channels')
      .insert({ name: 'managers', workspace_id: team.id, created_by: user.id, is_private: true })
      .select()
      .single()
    expect(created.error).toBeNull()
    const channelId = (created.data as { id: string }).id
    expect(
      (await client.from('kb_channel_members').insert({ channel_id: channelId, user_id: user.id })).error,
    ).toBeNull()
    const seen = async (who: keyof People) =>
      (await people[who].client.from('kb_channels').select('id').eq('id', channelId)).data?.length
    expect(await seen('admin')).toBe(1)
    expect(await seen('owner')).toBe(0)
    expect(await seen('member')).toBe(0)
    const join = await people.member.client
      .from('kb_channel_members')
      .insert({ channel_id: channelId, user_id: people.member.user.id })
    expect(join.error?.code).toBe('42501')
  })
})

describe('slug availability', () => {
  test.each([
    { name: "a slug of another user's workspace", slug: 'rocket-team', available: false },
    { name: "another user's personal slug", slug: 'grace-hopper', available: false },
    { name: 'an unused slug', slug: 'nobody-has-this', available: true },
  ])('$name: available is $available', async ({ slug, available }) => {
    const { data, error } = await people.outsider.client.rpc('kb_is_workspace_slug_available', {
      p_slug: slug,
    })
    expect(error).toBeNull()
    expect(data).toBe(available)
  })

  test('is not answered to signed-out callers', async () => {
    const { error } = await backend.client().rpc('kb_is_workspace_slug_available', { p_slug: 'rocket-team' })
    expect(error).not.toBeNull()
  })
})

describe('what members and outsiders see', () => {
  test('members read the workspace, its members with their profiles, and its channels', async () => {
    const team = await createTeam(backend, people)
    await backend.sql(`insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2)`, [
      team.id,
      people.owner.user.id,
    ])
    for (const who of ['owner', 'admin', 'member'] as const) {
      const { client } = people[who]
      const members = await client
        .from('kb_workspace_members')
        .select('*, kb_profiles (id, full_name, avatar_url, username)')
        .eq('workspace_id', team.id)
      expect(members.error).toBeNull()
      expect(
        members.data?.map((m) => (m as { kb_profiles: { full_name: string } }).kb_profiles.full_name).sort(),
      ).toEqual(['Admin ws', 'Member ws', 'Owner ws'])
      const channels = await client.from('kb_channels').select('name').eq('workspace_id', team.id)
      expect(channels.data, who).toEqual([{ name: 'general' }])
    }
  })

  test('an outsider sees nothing of the workspace through any table', async () => {
    const team = await createTeam(backend, people)
    await backend.sql(`insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2)`, [
      team.id,
      people.owner.user.id,
    ])
    const { client, user } = people.outsider
    const reads = [
      client.from('kb_workspaces').select('*').eq('id', team.id),
      client.from('kb_workspaces').select('*').eq('slug', team.slug),
      client.from('kb_workspace_members').select('*').eq('workspace_id', team.id),
      client.from('kb_channels').select('*').eq('workspace_id', team.id),
      client.from('kb_profiles').select('id').in('id', [people.owner.user.id, people.admin.user.id]),
    ]
    for (const read of await Promise.all(reads)) {
      expect(read.error).toBeNull()
      expect(read.data).toEqual([])
    }
    const bySlug = await client
      .from('kb_workspaces')
      .select('*, kb_workspace_members!inner (role)')
      .eq('slug', team.slug)
      .eq('kb_workspace_members.user_id', user.id)
      .single()
    expect(bySlug.error?.code).toBe('PGRST116')
  })

  test('an outsider changes nothing: updates, deletes and self-joins reach no row', async () => {
    const team = await createTeam(backend, people)
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2) returning id`,
      [team.id, people.owner.user.id],
    )
    const { client, user } = people.outsider
    const rename = await client
      .from('kb_workspaces')
      .update({ name: 'Taken over' })
      .eq('id', team.id)
      .select()
    expect(rename.data).toEqual([])
    const promote = await client
      .from('kb_workspace_members')
      .update({ role: 'admin' })
      .eq('workspace_id', team.id)
      .select()
    expect(promote.data).toEqual([])
    const removeAll = await client.from('kb_workspace_members').delete().eq('workspace_id', team.id).select()
    expect(removeAll.data).toEqual([])
    const drop = await client.from('kb_workspaces').delete().eq('id', team.id).select()
    expect(drop.data).toEqual([])
    const join = await client.from('kb_channel_members').insert({ channel_id: channel?.id, user_id: user.id })
    expect(join.error?.code).toBe('42501')
    const selfInvite = await client
      .from('kb_workspace_members')
      .insert({ workspace_id: team.id, user_id: user.id, role: 'owner' })
    expect(selfInvite.error?.code).toBe('42501')

    const [state] = await backend.sql<{ name: string; members: string; roles: string }>(
      `select w.name, count(m.id)::text as members, string_agg(m.role, ',' order by m.role) as roles
       from kb_workspaces w join kb_workspace_members m on m.workspace_id = w.id where w.id = $1 group by w.name`,
      [team.id],
    )
    expect(state).toEqual({
      name: expect.stringMatching(/^Team /),
      members: '3',
      roles: 'admin,member,owner',
    })
  })

  test('profiles: people read each other only while they share a workspace', async () => {
    const team = await createTeam(backend, people)
    const read = (who: keyof People, target: keyof People) =>
      people[who].client.from('kb_profiles').select('id, full_name').eq('id', people[target].user.id)
    expect((await read('member', 'owner')).data).toHaveLength(1)
    expect((await read('outsider', 'member')).data).toEqual([])
    expect((await read('member', 'outsider')).data).toEqual([])
    // A person who joins only this team sees its people, and stops seeing them on leaving.
    const loner = await backend.createUser({ email: 'loner@example.test', password: 'loner-password-1' })
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'member')`,
      [team.id, loner.user.id],
    )
    expect(
      (await loner.client.from('kb_profiles').select('id').eq('id', people.owner.user.id)).data,
    ).toHaveLength(1)
    await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
      team.id,
      loner.user.id,
    ])
    expect((await loner.client.from('kb_profiles').select('id').eq('id', people.owner.user.id)).data).toEqual(
      [],
    )
  })
})

describe('deleting', () => {
  test('a team workspace takes its memberships and channels with it', async () => {
    const team = await createTeam(backend, people)
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2) returning id`,
      [team.id, people.owner.user.id],
    )
    await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [
      channel?.id,
      people.owner.user.id,
    ])
    const { data, error } = await people.owner.client
      .from('kb_workspaces')
      .delete()
      .eq('id', team.id)
      .select('id')
    expect(error).toBeNull()
    expect(data).toEqual([{ id: team.id }])
    const [left] = await backend.sql<{ members: string; channels: string; channel_members: string }>(
      `select (select count(*) from kb_workspace_members where workspace_id = $1)::text as members,
              (select count(*) from kb_channels where workspace_id = $1)::text as channels,
              (select count(*) from kb_channel_members where channel_id = $2)::text as channel_members`,
      [team.id, channel?.id],
    )
    expect(left).toEqual({ members: '0', channels: '0', channel_members: '0' })
  })

  test('an account whose owner is the only owner of a team can still be deleted', async () => {
    const solo = await backend.createUser({ email: 'solo@example.test', password: 'solo-password-1' })
    const { error } = await solo.client
      .from('kb_workspaces')
      .insert({ name: 'Solo', slug: 'solo-team', created_by: solo.user.id })
      .select()
      .single()
    expect(error).toBeNull()
    await backend.sql('delete from auth.users where id = $1', [solo.user.id])
    expect(await backend.sql("select created_by from kb_workspaces where slug = 'solo-team'")).toEqual([
      { created_by: null },
    ])
  })
})
