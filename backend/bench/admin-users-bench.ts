// The administration pages over a large platform: 10,000 users, 2,000 team workspaces of five
// members and 500,000 closed time entries. Prints the database time (p50 and p95) of the users
// list's first page and page 200, of a search, of the count and of the platform statistics, then
// the list again with ten times the users, and the first page through the REST layer.
// Run: npm run -w backend bench:admin-users (prints figures, asserts nothing). BENCH_ROUNDS=<n>
// times each figure n times (default 40).
import { performance } from 'node:perf_hooks'
import type { Caller } from '../src/roles'
import { startTestBackend, type SignedInUser, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 40)
const USERS = 10_000
const TEAMS = 2_000
const MEMBERS_PER_TEAM = 5
const ENTRIES = 500_000

/** Users made in bulk, each with a profile named "Person <n>" and, with `personal`, their workspace. */
async function addUsers(backend: TestBackend, from: number, count: number, personal: boolean) {
  if (personal) {
    await backend.sql(
      `insert into auth.users (email, raw_user_meta_data)
       select 'bench-' || i || '@example.test', jsonb_build_object('full_name', 'Person ' || i)
         from generate_series($1::int, $2::int) i`,
      [from, from + count - 1],
    )
    return
  }
  // Past the triggers: the extra users only lengthen the list, so they need no workspace.
  await backend.ctx.db.asOwner(async (client) => {
    await client.query('set local session_replication_role = replica')
    await client.query(
      `with u as (
         insert into auth.users (email) select 'bench-' || i || '@example.test' from generate_series($1::int, $2::int) i
         returning id, email
       )
       insert into public.kb_profiles (id, full_name) select id, 'Person ' || split_part(split_part(email, '@', 1), '-', 2) from u`,
      [from, from + count - 1],
    )
  })
}

async function addTeamsAndTime(backend: TestBackend) {
  await backend.sql(
    `with w as (
       insert into kb_workspaces (name, slug, is_personal, created_by)
       select 'Team ' || i, 'bench-team-' || i, false, p.id
         from generate_series(1, $1::int) i
         join lateral (select id from kb_profiles order by id offset (i * 5) % $2 limit 1) p on true
       returning id, created_by
     )
     insert into kb_workspace_members (workspace_id, user_id, role)
     select w.id, p.id, 'member'
       from (select id, created_by, row_number() over (order by id) as n from w) w
       join lateral (
         select id from kb_profiles where id <> w.created_by order by id offset (w.n * 7) % ($2 - $3) limit $3 - 1
       ) p on true
     on conflict do nothing`,
    [TEAMS, USERS, MEMBERS_PER_TEAM],
  )
  await backend.ctx.db.asOwner(async (client) => {
    await client.query('set local session_replication_role = replica')
    await client.query(
      `with f as (
         insert into kb_flows (workspace_id, name) select id, 'Bench flow' from kb_workspaces where not is_personal
         returning id, workspace_id
       ), c as (
         insert into kb_columns (flow_id, name) select id, 'To do' from f returning id, flow_id
       ), t as (
         insert into kb_tasks (column_id, title) select id, 'Work' from c returning id, column_id
       ), tasks as (
         select t.id as task_id, c.flow_id, f.workspace_id, row_number() over (order by t.id) - 1 as k
           from t join c on c.id = t.column_id join f on f.id = c.flow_id
       ), members as (
         select workspace_id, array_agg(user_id order by user_id) as ids from kb_workspace_members group by workspace_id
       )
       insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, duration_seconds)
       select m.ids[1 + (i / $2) % cardinality(m.ids)], tasks.task_id, tasks.flow_id,
              now() - make_interval(days => (i % 300)), now() - make_interval(days => (i % 300)) + interval '30 minutes', 1800
         from generate_series(0, $1::int - 1) i
         join tasks on tasks.k = i % $2
         join members m on m.workspace_id = tasks.workspace_id`,
      [ENTRIES, TEAMS],
    )
  })
  await backend.sql('analyze')
}

interface Explained {
  'QUERY PLAN': { 'Execution Time': number }[]
}

async function databaseTimes(backend: TestBackend, caller: Caller, statement: string, values: unknown[]) {
  const times: number[] = []
  for (let r = 0; r < ROUNDS; r++) {
    const result = await backend.ctx.db.asCaller(caller, (c) =>
      c.query<Explained>(`explain (analyze, timing off, format json) ${statement}`, values),
    )
    times.push(result.rows[0]!['QUERY PLAN'][0]!['Execution Time'])
  }
  return times.sort((a, b) => a - b)
}

async function roundTrips(call: () => PromiseLike<{ error: unknown }>) {
  const times: number[] = []
  for (let r = 0; r < ROUNDS; r++) {
    const start = performance.now()
    const { error } = await call()
    times.push(performance.now() - start)
    if (error) throw error
  }
  return times.sort((a, b) => a - b)
}

const ms = (sorted: number[]) =>
  `p50 ${percentile(sorted, 50).toFixed(1)} ms, p95 ${percentile(sorted, 95).toFixed(1)} ms`

const LIST = 'select * from public.get_all_users_admin($1, $2, $3)'

async function listFigures(backend: TestBackend, caller: Caller, label: string) {
  const first = await databaseTimes(backend, caller, LIST, [50, 0, null])
  const deep = await databaseTimes(backend, caller, LIST, [50, 199 * 50, null])
  console.log(`${label} page 1 in the database:       ${ms(first)}`)
  console.log(`${label} page 200 in the database:     ${ms(deep)}`)
  return { first, deep }
}

async function main() {
  const backend = await startTestBackend()
  try {
    const admin: SignedInUser = await backend.createUser({
      email: 'bench-admin@example.test',
      password: 'bench-password-1',
      data: { full_name: 'Bench Admin' },
    })
    await backend.sql('update kb_profiles set is_super_admin = true where id = $1', [admin.user.id])
    const caller: Caller = {
      role: 'authenticated',
      claims: { sub: admin.user.id, role: 'authenticated' },
      userId: admin.user.id,
      token: null,
    }
    let start = performance.now()
    await addUsers(backend, 1, USERS - 1, true)
    await addTeamsAndTime(backend)
    console.log(
      `${USERS} users, ${TEAMS} team workspaces, ${ENTRIES} time entries (made in ${((performance.now() - start) / 1000).toFixed(0)} s); ${ROUNDS} rounds each`,
    )
    const small = await listFigures(backend, caller, '10,000 users:')
    const search = await databaseTimes(backend, caller, LIST, [50, 0, 'son 12'])
    console.log(`a search ("son 12") in the database:          ${ms(search)}`)
    const count = await databaseTimes(backend, caller, 'select public.get_users_count_admin($1)', [null])
    console.log(`the count in the database:                    ${ms(count)}`)
    const searchCount = await databaseTimes(backend, caller, 'select public.get_users_count_admin($1)', [
      'son 12',
    ])
    console.log(`the count of a search in the database:        ${ms(searchCount)}`)
    const stats = await databaseTimes(backend, caller, 'select public.get_platform_stats()', [])
    console.log(`the platform statistics in the database:      ${ms(stats)}`)
    const growth = await databaseTimes(backend, caller, 'select public.get_growth_stats(30)', [])
    console.log(`30 days of growth in the database:            ${ms(growth)}`)
    const rest = await roundTrips(() =>
      admin.client.rpc('get_all_users_admin', { p_limit: 50, p_offset: 0, p_search: null }),
    )
    console.log(`page 1 through REST:                          ${ms(rest)}`)

    start = performance.now()
    await addUsers(backend, USERS, 9 * USERS, false)
    await backend.sql('analyze')
    console.log(`+${9 * USERS} users (made in ${((performance.now() - start) / 1000).toFixed(0)} s)`)
    const large = await listFigures(backend, caller, '100,000 users:')
    const ratio = (a: number[], b: number[]) => (percentile(a, 95) / percentile(b, 95)).toFixed(2)
    console.log(
      `p95 ratio at ten times the users: page 1 ${ratio(large.first, small.first)}x, page 200 ${ratio(large.deep, small.deep)}x`,
    )
  } finally {
    await backend.stop()
  }
}

await main()
