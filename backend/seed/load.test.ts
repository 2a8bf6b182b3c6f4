import { afterAll, beforeAll, expect, test } from 'vitest'
import { loadSeed } from './load'
import { startTestBackend, type TestBackend } from '../testing/index'

let backend: TestBackend

beforeAll(async () => {
  backend = await startTestBackend()
})
afterAll(async () => backend?.stop())

test('the demo team has its members and channel, and loading twice adds nothing', async () => {
  await loadSeed(backend.ctx.db)
  await loadSeed(backend.ctx.db)
  const members = await backend.sql<{ username: string; role: string }>(
    `select p.username, m.role from kb_workspace_members m join kb_workspaces w on w.id = m.workspace_id
     join kb_profiles p on p.id = m.user_id where w.slug = 'demo-team' order by p.username`,
  )
  expect(members).toEqual([
    { username: 'ada', role: 'owner' },
    { username: 'ben', role: 'admin' },
    { username: 'cleo', role: 'member' },
  ])
  const superAdmins = await backend.sql<{ username: string }>(
    'select username from kb_profiles where is_super_admin order by username',
  )
  expect(superAdmins).toEqual([{ username: 'ada' }])
  const channels = await backend.sql<{ name: string; members: string }>(
    `select c.name, count(cm.id)::text as members from kb_channels c join kb_workspaces w on w.id = c.workspace_id
     left join kb_channel_members cm on cm.channel_id = c.id where w.slug = 'demo-team' group by c.name`,
  )
  expect(channels).toEqual([{ name: 'general', members: '3' }])

  const client = backend.client()
  const signIn = await client.auth.signInWithPassword({
    email: 'cleo@tarmelo.local',
    password: 'tarmelo-demo-cleo',
  })
  expect(signIn.error).toBeNull()
  const { data } = await client
    .from('kb_workspace_members')
    .select('role, kb_workspaces (slug, is_personal)')
    .eq('user_id', signIn.data.user?.id ?? '')
  expect(data).toEqual(
    expect.arrayContaining([
      { role: 'owner', kb_workspaces: { slug: 'cleo', is_personal: true } },
      { role: 'member', kb_workspaces: { slug: 'demo-team', is_personal: false } },
    ]),
  )
  expect(data).toHaveLength(2)
})

test('the demo team has two flows with columns and assigned tasks a member can read', async () => {
  await loadSeed(backend.ctx.db)
  const flows = await backend.sql<{ name: string; icon: string; columns: string; tasks: string }>(
    `select f.name, f.icon,
            (select string_agg(c.name, ', ' order by c.order_index) from kb_columns c where c.flow_id = f.id) as columns,
            (select count(*) from kb_tasks t join kb_columns c on c.id = t.column_id where c.flow_id = f.id)::text as tasks
     from kb_flows f join kb_workspaces w on w.id = f.workspace_id
     where w.slug = 'demo-team' order by f.order_index`,
  )
  expect(flows).toEqual([
    { name: 'Website Relaunch', icon: 'Globe02Icon', columns: 'To do, Doing, Done', tasks: '14' },
    { name: 'Customer Support', icon: 'CallIcon', columns: 'To do, Doing, Done', tasks: '11' },
  ])
  const unassignedOwners = await backend.sql(
    `select 1 from kb_tasks t where not exists
       (select 1 from kb_task_assignees a where a.task_id = t.id and a.user_id = t.owner_id)`,
  )
  expect(unassignedOwners).toEqual([])

  const cleo = backend.client()
  const signIn = await cleo.auth.signInWithPassword({
    email: 'cleo@tarmelo.local',
    password: 'tarmelo-demo-cleo',
  })
  const { data } = await cleo
    .from('kb_flow_members')
    .select('role, kb_flows (name)')
    .eq('user_id', signIn.data.user?.id ?? '')
    .order('joined_at')
  expect(data).toEqual([
    { role: 'member', kb_flows: { name: 'Website Relaunch' } },
    { role: 'viewer', kb_flows: { name: 'Customer Support' } },
  ])
})

test('the demo team has hourly rates and weeks of closed entries its owner sees summed', async () => {
  await loadSeed(backend.ctx.db)
  const count = async () =>
    (
      await backend.sql<{ n: string }>(
        `select count(*)::text as n from kb_time_entries e join kb_flows f on f.id = e.flow_id
         join kb_workspaces w on w.id = f.workspace_id where w.slug = 'demo-team' and e.end_time is not null`,
      )
    )[0]!.n
  const before = await count()
  expect(Number(before)).toBeGreaterThan(50)
  await loadSeed(backend.ctx.db)
  expect(await count()).toBe(before)
  const rates = await backend.sql<{ username: string; hourly_rate: string }>(
    `select p.username, m.hourly_rate::text from kb_workspace_members m join kb_workspaces w on w.id = m.workspace_id
     join kb_profiles p on p.id = m.user_id where w.slug = 'demo-team' order by p.username`,
  )
  expect(rates).toEqual([
    { username: 'ada', hourly_rate: '85' },
    { username: 'ben', hourly_rate: '70' },
    { username: 'cleo', hourly_rate: '55' },
  ])

  const ada = backend.client()
  await ada.auth.signInWithPassword({ email: 'ada@tarmelo.local', password: 'tarmelo-demo-ada' })
  const [team] = await backend.sql<{ id: string }>("select id from kb_workspaces where slug = 'demo-team'")
  const { data, error } = await ada.rpc('get_workspace_team_time_summary', {
    p_workspace_id: team!.id,
    p_start_date: new Date(Date.now() - 30 * 86_400_000).toISOString(),
    p_end_date: new Date().toISOString(),
    p_time_zone: 'UTC',
  })
  expect(error).toBeNull()
  const members = (data as { members: { username: string; earnings: number }[] }).members
  expect(members.map((m) => m.username).sort()).toEqual(['ada', 'ben', 'cleo'])
  expect(members.every((m) => m.earnings > 0)).toBe(true)
})
