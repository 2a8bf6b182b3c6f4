// Team timesheets of a busy month: 10,000 closed entries of a team of 50 over 20 flows. Prints the
// database time of the summary the page's cards and charts read (as the owner, p50 and p95), the
// size of its answer, the same after ten times as many entries of other workspaces are added, the
// round trip through the REST layer, and one member's entries as the opened row reads them.
// Run: npm run -w backend bench:team-time (prints figures, asserts nothing). BENCH_ROUNDS=<n>
// times each figure n times (default 60).
import { performance } from 'node:perf_hooks'
import type { Caller } from '../src/roles'
import { startTestBackend, type SignedInUser, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 60)
const MEMBERS = 50
const FLOWS = 20
const ENTRIES = 10_000
const MONTH = { from: '2026-03-01T00:00:00.000+01:00', before: '2026-04-01T00:00:00.000+02:00' }
const ZONE = 'Europe/Paris'

/** A workspace of `members` people (the first its owner) with `flows` flows and `entries` entries in March. */
async function busyWorkspace(
  backend: TestBackend,
  ownerId: string,
  memberIds: string[],
  flows: number,
  entries: number,
) {
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Busy team', 'busy-' || substr(md5(random()::text), 1, 12), $1) returning id`,
    [ownerId],
  )
  const workspaceId = ws!.id
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) select $1, unnest($2::uuid[]), 'member'
     on conflict do nothing`,
    [workspaceId, memberIds],
  )
  // One flow per number, a column and a task in each, then the entries spread over the month by
  // fixed formulas: every member, every flow, every day, lengths from 10 minutes to 3 hours.
  await backend.sql(
    `with f as (
       insert into kb_flows (workspace_id, name, created_by)
       select $1, 'Flow ' || n, $2 from generate_series(1, $3::int) n returning id
     ), c as (
       insert into kb_columns (flow_id, name) select id, 'To do' from f returning id, flow_id
     ), t as (
       insert into kb_tasks (column_id, title, created_by, owner_id)
       select id, 'Work', $2, $2 from c returning id, column_id
     ), tasks as (
       select t.id as task_id, c.flow_id, row_number() over (order by t.id) - 1 as k from t join c on c.id = t.column_id
     ), spans as (
       select i, (array[$2::uuid] || $4::uuid[])[1 + (i * 7) % (1 + cardinality($4::uuid[]))] as user_id,
         timestamptz '2026-03-01T00:00:00+01' + make_interval(secs => ((i * 7919) % (31 * 86400))::int) as start,
         make_interval(secs => (600 + (i * 104729) % 10200)::int) as length,
         i % $3::int as k
       from generate_series(0, $5::int - 1) i
     )
     insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, hourly_rate_snapshot)
     select s.user_id, tasks.task_id, tasks.flow_id, s.start, s.start + s.length,
       case when s.i % 3 = 0 then null else 40 + s.i % 5 * 10 end
     from spans s join tasks on tasks.k = s.k`,
    [workspaceId, ownerId, flows, memberIds, entries],
  )
  return workspaceId
}

interface Explained {
  'QUERY PLAN': { 'Execution Time': number }[]
}

async function databaseTimes(backend: TestBackend, owner: SignedInUser, workspaceId: string) {
  const caller: Caller = {
    role: 'authenticated',
    claims: { sub: owner.user.id, role: 'authenticated' },
    userId: owner.user.id,
    token: null,
  }
  const statement = `explain (analyze, timing off, format json)
    select public.get_workspace_team_time_summary($1, $2, $3, $4)`
  const times: number[] = []
  for (let r = 0; r < ROUNDS; r++) {
    const result = await backend.ctx.db.asCaller(caller, (c) =>
      c.query<Explained>(statement, [workspaceId, MONTH.from, MONTH.before, ZONE]),
    )
    times.push(result.rows[0]!['QUERY PLAN'][0]!['Execution Time'])
  }
  return times.sort((a, b) => a - b)
}

async function roundTrips(call: () => PromiseLike<{ error: unknown; data: unknown }>) {
  const times: number[] = []
  let bytes = 0
  for (let r = 0; r < ROUNDS; r++) {
    const start = performance.now()
    const { data, error } = await call()
    times.push(performance.now() - start)
    if (error) throw error
    bytes = JSON.stringify(data).length
  }
  return { times: times.sort((a, b) => a - b), bytes }
}

const ms = (sorted: number[]) =>
  `p50 ${percentile(sorted, 50).toFixed(1)} ms, p95 ${percentile(sorted, 95).toFixed(1)} ms`

async function main() {
  const backend = await startTestBackend()
  try {
    const people: SignedInUser[] = []
    for (let i = 0; i < MEMBERS; i += 10) {
      people.push(
        ...(await Promise.all(
          Array.from({ length: Math.min(10, MEMBERS - i) }, (_, j) =>
            backend.createUser({
              email: `team-bench-${i + j}@example.test`,
              password: 'bench-password-1',
              data: { full_name: `Member ${i + j + 1}` },
            }),
          ),
        )),
      )
    }
    const [owner, ...others] = people
    const memberIds = others.map((p) => p.user.id)
    const workspaceId = await busyWorkspace(backend, owner!.user.id, memberIds, FLOWS, ENTRIES)
    await backend.sql('analyze kb_time_entries')
    const summary = () =>
      owner!.client.rpc('get_workspace_team_time_summary', {
        p_workspace_id: workspaceId,
        p_start_date: MONTH.from,
        p_end_date: MONTH.before,
        p_time_zone: ZONE,
      })
    const lines = () =>
      owner!.client.rpc('get_workspace_team_timesheets', {
        p_workspace_id: workspaceId,
        p_start_date: MONTH.from,
        p_end_date: MONTH.before,
        p_user_id: memberIds[0],
      })
    console.log(`team of ${MEMBERS}, ${FLOWS} flows, ${ENTRIES} entries in March; ${ROUNDS} rounds each`)
    const alone = await databaseTimes(backend, owner!, workspaceId)
    console.log(`summary in the database:                  ${ms(alone)}`)
    const trip = await roundTrips(summary)
    console.log(
      `summary through REST:                     ${ms(trip.times)}, answer ${(trip.bytes / 1024).toFixed(1)} KB`,
    )
    const member = await roundTrips(lines)
    console.log(
      `one member's entries through REST:        ${ms(member.times)}, answer ${(member.bytes / 1024).toFixed(1)} KB`,
    )

    // Ten times as many entries in other workspaces, of the same people, in the same month.
    for (let w = 0; w < 10; w++) await busyWorkspace(backend, owner!.user.id, memberIds, FLOWS, ENTRIES)
    await backend.sql('analyze kb_time_entries')
    const crowded = await databaseTimes(backend, owner!, workspaceId)
    console.log(`summary with 100,000 entries elsewhere:   ${ms(crowded)}`)
    console.log(
      `p95 ratio crowded / alone:                ${(percentile(crowded, 95) / percentile(alone, 95)).toFixed(2)}x`,
    )
  } finally {
    await backend.stop()
  }
}

await main()
