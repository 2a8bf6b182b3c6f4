import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, roleOf, type People } from '../../testing/people'

let backend: TestBackend
let people: People
let root: SignedInUser

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'padmin')
  root = await backend.createUser({
    email: 'root-padmin@example.test',
    password: 'root-password-1',
    data: { full_name: 'Root Padmin' },
  })
  await makeSuperAdmin(root)
})
afterAll(async () => backend?.stop())

async function makeSuperAdmin(person: SignedInUser) {
  await backend.sql('update kb_profiles set is_super_admin = true where id = $1', [person.user.id])
}

const flagOf = async (id: string) =>
  (
    await backend.sql<{ is_super_admin: boolean }>('select is_super_admin from kb_profiles where id = $1', [
      id,
    ])
  )[0]?.is_super_admin

async function newUser(name: string): Promise<SignedInUser> {
  return backend.createUser({
    email: `${crypto.randomUUID()}@example.test`,
    password: 'secret-password-1',
    data: { full_name: name },
  })
}

type Call = [name: string, call: (client: SupabaseClient, id: string) => PromiseLike<{ error: unknown }>]

const calls: Call[] = [
  ['get_platform_stats', (c) => c.rpc('get_platform_stats')],
  ['get_growth_stats', (c) => c.rpc('get_growth_stats', { p_days: 7 })],
  ['get_all_users_admin', (c) => c.rpc('get_all_users_admin', { p_limit: 50, p_offset: 0, p_search: null })],
  ['get_users_count_admin', (c) => c.rpc('get_users_count_admin', { p_search: null })],
  [
    'set_super_admin_status',
    (c, id) => c.rpc('set_super_admin_status', { p_user_id: id, p_is_super_admin: true }),
  ],
  ['delete_user_admin', (c, id) => c.rpc('delete_user_admin', { p_target_user_id: id })],
]

describe('only super administrators reach the administration procedures', () => {
  test.each(calls)('%s is refused for a normal user and for anon', async (_name, call) => {
    const target = people.outsider.user.id
    const asMember = await call(people.member.client, target)
    expect((asMember.error as { message: string }).message).toMatch(/Only super administrators can do this/)
    const asAnon = await call(backend.client(), target)
    expect((asAnon.error as { message: string }).message).toMatch(/permission denied/)
    expect(await flagOf(target)).toBe(false)
    expect(await backend.sql('select 1 from auth.users where id = $1', [target])).toHaveLength(1)
  })

  test.each(calls.slice(0, 4))('%s answers a super administrator', async (_name, call) => {
    expect((await call(root.client, root.user.id)).error).toBeNull()
  })
})

describe('the users list', () => {
  test('matches "%" and "_" as text in names, usernames and addresses', async () => {
    const percent = await newUser('Percent 100% Sure')
    const underscore = await newUser('Under Score')
    await backend.sql("update kb_profiles set username = 'under_score' where id = $1", [underscore.user.id])
    await newUser('Plain 100 Sure')
    await newUser('Underscore')
    const search = async (text: string) => {
      const rows = await root.client.rpc('get_all_users_admin', { p_limit: 50, p_offset: 0, p_search: text })
      const count = await root.client.rpc('get_users_count_admin', { p_search: text })
      expect(rows.error).toBeNull()
      return { ids: (rows.data as { id: string }[]).map((r) => r.id), count: count.data as number }
    }
    expect(await search('0%')).toEqual({ ids: [percent.user.id], count: 1 })
    expect(await search('r_s')).toEqual({ ids: [underscore.user.id], count: 1 })
    expect((await search('UNDER_')).ids).toEqual([underscore.user.id])
    expect(await search('\\')).toEqual({ ids: [], count: 0 })
  })

  test('comes super admins first, then by name, with per-row figures', async () => {
    const team = await createTeam(backend, people)
    await backend.sql(
      `with f as (insert into kb_flows (workspace_id, name) values ($1, 'Row figures') returning id),
            c as (insert into kb_columns (flow_id, name) select id, 'To do' from f returning id, flow_id),
            t as (insert into kb_tasks (column_id, title) select id, 'Task' from c returning id, (select flow_id from c))
       insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, duration_seconds)
       select $2::uuid, t.id, t.flow_id, now() - interval '2 hours', now() - interval '1 hour', 3600 from t
       union all
       select $2::uuid, t.id, t.flow_id, now() - interval '50 minutes', now() - interval '45 minutes', 300 from t`,
      [team.id, people.member.user.id],
    )
    const { data, error } = await root.client.rpc('get_all_users_admin', { p_limit: 100, p_offset: 0 })
    expect(error).toBeNull()
    const rows = data as { id: string; full_name: string | null; is_super_admin: boolean }[]
    expect(rows[0]).toMatchObject({ id: root.user.id, is_super_admin: true })
    const names = rows.slice(1).map((r) => r.full_name ?? '')
    expect(names).toEqual([...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)))
    expect(rows.find((r) => r.id === people.member.user.id)).toMatchObject({
      email: 'padmin-member@example.test',
      workspace_count: 2,
      total_time_logged: 3900,
    })
  })

  test('caps a page at 100 rows and pages by offset', async () => {
    await backend.sql(
      `insert into auth.users (email, raw_user_meta_data)
       select 'bulk' || i || '@example.test', jsonb_build_object('full_name', 'Bulk ' || lpad(i::text, 3, '0'))
         from generate_series(1, 110) i`,
    )
    const all = await root.client.rpc('get_all_users_admin', { p_limit: 1000, p_offset: 0, p_search: 'bulk' })
    expect(all.data).toHaveLength(100)
    const last = await root.client.rpc('get_all_users_admin', {
      p_limit: 50,
      p_offset: 100,
      p_search: 'bulk',
    })
    expect((last.data as { full_name: string }[]).map((r) => r.full_name)).toEqual(
      Array.from({ length: 10 }, (_, i) => `Bulk ${101 + i}`),
    )
    expect((await root.client.rpc('get_users_count_admin', { p_search: 'Bulk' })).data).toBe(110)
  })
})

describe('statistics', () => {
  type Stats = Record<string, number>
  const stats = async () => {
    const { data, error } = await root.client.rpc('get_platform_stats')
    expect(error).toBeNull()
    return data as Stats
  }

  test('count what was added, with "active" meaning a recent presence', async () => {
    const before = await stats()
    const [a, b] = await Promise.all([newUser('Stats A'), newUser('Stats B')])
    await makeSuperAdmin(b)
    const [team] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, is_personal, created_by) values ('Stats team', 'stats-team', false, $1) returning id`,
      [a.user.id],
    )
    await backend.sql(
      `with f as (insert into kb_flows (workspace_id, name) values ($1, 'Stats') returning id),
            c as (insert into kb_columns (flow_id, name) select id, 'To do' from f returning id, flow_id),
            t as (insert into kb_tasks (column_id, title)
                  select id, 'Task ' || i from c, generate_series(1, 3) i returning id, (select flow_id from c))
       insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, duration_seconds)
       select $2, t.id, t.flow_id, now() - interval '3 hours', now() - interval '2 hours', 1200 from t`,
      [team?.id, a.user.id],
    )
    // Presence writes are stamped with the server's clock: the earlier times go in past the trigger.
    await backend.ctx.db.asOwner(async (client) => {
      await client.query('set local session_replication_role = replica')
      await client.query(
        `insert into kb_user_presence (user_id, workspace_id, last_seen_at) values
           ($1, $3, now() - interval '1 hour'), ($2, $3, now() - interval '3 days')`,
        [a.user.id, b.user.id, team?.id],
      )
    })
    await backend.sql(
      `with ch as (insert into kb_channels (name, workspace_id, created_by) values ('stats', $1, $2) returning id)
       insert into kb_messages (channel_id, user_id, content) select id, $2, 'hello ' || i from ch, generate_series(1, 4) i`,
      [team?.id, a.user.id],
    )
    const after = await stats()
    const grew = Object.fromEntries(Object.keys(after).map((k) => [k, (after[k] ?? 0) - (before[k] ?? 0)]))
    const [generalChannels] = await backend.sql<{ n: number }>(
      'select count(*)::int as n from kb_channels where workspace_id = $1',
      [team?.id],
    )
    expect(grew).toEqual({
      total_users: 2,
      super_admin_count: 1,
      total_workspaces: 3,
      personal_workspaces: 2,
      team_workspaces: 1,
      total_tasks: 3,
      total_flows: 1,
      // Durations come from the spans: three entries of an hour.
      total_time_logged_seconds: 3 * 3600,
      total_time_entries: 3,
      users_last_24h: 1,
      users_last_7d: 2,
      users_last_30d: 2,
      total_channels: generalChannels?.n,
      total_messages: 4,
    })
  })

  test('growth has one point per day asked, days without sign-ups too', async () => {
    const { data, error } = await root.client.rpc('get_growth_stats', { p_days: 5 })
    expect(error).toBeNull()
    const growth = data as Record<'user_growth' | 'workspace_growth', { date: string; cumulative: number }[]>
    const [counts] = await backend.sql<{ users: number; workspaces: number; earlier: number }>(
      `select (select count(*)::int from kb_profiles) as users, (select count(*)::int from kb_workspaces) as workspaces,
              (select count(*)::int from kb_profiles where created_at < (now() at time zone 'UTC')::date - 3) as earlier`,
    )
    await backend.sql(`update kb_profiles set created_at = now() - interval '4 days' where id = $1`, [
      root.user.id,
    ])
    const today = new Date().toISOString().slice(0, 10)
    expect(growth.user_growth).toHaveLength(5)
    expect(growth.user_growth.at(-1)).toEqual({ date: today, cumulative: counts?.users })
    expect(growth.workspace_growth.at(-1)).toEqual({ date: today, cumulative: counts?.workspaces })
    expect(growth.user_growth[0]?.cumulative).toBe(counts?.earlier)
    const shifted = (await root.client.rpc('get_growth_stats', { p_days: 5 })).data as typeof growth
    expect(shifted.user_growth[0]?.cumulative).toBe((counts?.earlier ?? 0) + 1)
    expect(shifted.user_growth.map((p) => p.date)).toEqual(growth.user_growth.map((p) => p.date))
  })

  test.each([0, 367, null])('growth refuses %s days', async (days) => {
    const { error } = await root.client.rpc('get_growth_stats', { p_days: days })
    expect(error?.message).toMatch(/between 1 and 366/)
  })
})

describe('promoting and demoting', () => {
  test('a super admin promotes and demotes another user, never themselves', async () => {
    const person = await newUser('Promoted Person')
    const promote = await root.client.rpc('set_super_admin_status', {
      p_user_id: person.user.id,
      p_is_super_admin: true,
    })
    expect(promote).toMatchObject({ error: null, data: { id: person.user.id, is_super_admin: true } })
    expect(await flagOf(person.user.id)).toBe(true)
    const selfDemote = await root.client.rpc('set_super_admin_status', {
      p_user_id: root.user.id,
      p_is_super_admin: false,
    })
    expect(selfDemote.error?.message).toMatch(/cannot change your own super admin status/)
    expect(await flagOf(root.user.id)).toBe(true)
    await person.client.rpc('set_super_admin_status', { p_user_id: person.user.id, p_is_super_admin: false })
    expect(await flagOf(person.user.id)).toBe(true)
    const demote = await root.client.rpc('set_super_admin_status', {
      p_user_id: person.user.id,
      p_is_super_admin: false,
    })
    expect(demote.error).toBeNull()
    expect(await flagOf(person.user.id)).toBe(false)
  })

  test('an unknown user is reported, not passed over', async () => {
    const { error } = await root.client.rpc('set_super_admin_status', {
      p_user_id: crypto.randomUUID(),
      p_is_super_admin: true,
    })
    expect(error?.message).toMatch(/User not found/)
  })
})

/**
 * Two super admins act on each other at once. The flagged rows are held by a transaction of the
 * test until both requests wait on them, so they really meet; one must find itself refused.
 */
async function actAtOnce(
  first: SignedInUser,
  second: SignedInUser,
  act: (by: SignedInUser, on: SignedInUser) => PromiseLike<{ error: { message: string } | null }>,
) {
  type Answer = { error: { message: string } | null }
  let both: Promise<Answer[]> = Promise.resolve([])
  await backend.ctx.db.asOwner(async (client) => {
    await client.query('select 1 from kb_profiles where is_super_admin for update')
    both = Promise.all([act(first, second), act(second, first)])
    for (let i = 0; i < 200; i += 1) {
      // Asked on another connection: inside a transaction the activity view keeps its first answer.
      const [waiting] = await backend.sql<{ n: number }>(
        `select count(*)::int as n from pg_stat_activity where wait_event_type = 'Lock' and datname = current_database()`,
      )
      if ((waiting?.n ?? 0) >= 2) break
      await new Promise((r) => setTimeout(r, 25))
    }
  })
  return both
}

describe('the last super administrator stays', () => {
  test('two super admins demoting each other at once leave one', async () => {
    await backend.sql('update kb_profiles set is_super_admin = false where is_super_admin and id <> $1', [
      root.user.id,
    ])
    const other = await newUser('Other Root')
    await makeSuperAdmin(other)
    const results = await actAtOnce(root, other, (by, on) =>
      by.client.rpc('set_super_admin_status', { p_user_id: on.user.id, p_is_super_admin: false }),
    )
    expect(results.filter((r) => r.error === null)).toHaveLength(1)
    expect(results.find((r) => r.error)?.error?.message).toMatch(/Only super administrators can do this/)
    const [flagged] = await backend.sql<{ n: number }>(
      'select count(*)::int as n from kb_profiles where is_super_admin',
    )
    expect(flagged?.n).toBe(1)
    const survivor = (await flagOf(root.user.id)) ? root : other
    await backend.sql('update kb_profiles set is_super_admin = true where id = $1', [root.user.id])
    if (survivor === other)
      await backend.sql('update kb_profiles set is_super_admin = false where id = $1', [other.user.id])
  })

  test('two super admins deleting each other at once leave one', async () => {
    const a = await newUser('Delete A')
    const b = await newUser('Delete B')
    await Promise.all([makeSuperAdmin(a), makeSuperAdmin(b)])
    const results = await actAtOnce(a, b, (by, on) =>
      by.client.rpc('delete_user_admin', { p_target_user_id: on.user.id }),
    )
    expect(results.filter((r) => r.error === null)).toHaveLength(1)
    const left = await backend.sql('select id from auth.users where id = any ($1)', [[a.user.id, b.user.id]])
    expect(left).toHaveLength(1)
  })

  test('a super admin cannot delete themselves', async () => {
    const { error } = await root.client.rpc('delete_user_admin', { p_target_user_id: root.user.id })
    expect(error?.message).toMatch(/cannot delete your own account/)
    expect(await flagOf(root.user.id)).toBe(true)
  })
})

describe('deleting a user', () => {
  test('removes the account, personal workspace and avatar files, and hands on teams they own alone', async () => {
    const crew = await createPeople(backend, `del${Date.now()}`)
    const team = await createTeam(backend, crew)
    const [lonely] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, is_personal, created_by) values ('Alone', $2, false, $1) returning id`,
      [crew.owner.user.id, `alone-${Date.now()}`],
    )
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('talk', $1, $2) returning id`,
      [team.id, crew.owner.user.id],
    )
    await backend.sql(`insert into kb_messages (channel_id, user_id, content) values ($1, $2, 'kept')`, [
      channel?.id,
      crew.owner.user.id,
    ])
    const upload = await crew.owner.client.storage
      .from('avatars')
      .upload(
        `${crew.owner.user.id}/face.png`,
        new Blob([new Uint8Array([137, 80, 78, 71])], { type: 'image/png' }),
      )
    expect(upload.error).toBeNull()

    const { error } = await root.client.rpc('delete_user_admin', { p_target_user_id: crew.owner.user.id })
    expect(error).toBeNull()
    const id = crew.owner.user.id
    expect(await backend.sql('select 1 from auth.users where id = $1', [id])).toEqual([])
    expect(await backend.sql('select 1 from kb_profiles where id = $1', [id])).toEqual([])
    expect(
      await backend.sql('select 1 from kb_workspaces where created_by = $1 and is_personal', [id]),
    ).toEqual([])
    expect(
      await backend.sql("select 1 from storage.objects where bucket_id = 'avatars' and name like $1", [
        `${id}/%`,
      ]),
    ).toEqual([])
    expect(await roleOf(backend, team.id, crew.admin.user.id)).toBe('owner')
    expect(await backend.sql('select 1 from kb_workspaces where id = $1', [lonely?.id])).toEqual([])
    expect(await backend.sql("select user_id from kb_messages where content = 'kept'")).toEqual([
      { user_id: null },
    ])
  })

  test('an unknown user is reported', async () => {
    const { error } = await root.client.rpc('delete_user_admin', { p_target_user_id: crypto.randomUUID() })
    expect(error?.message).toMatch(/User not found/)
  })
})
