import { createClient, type SupabaseClient } from '@supabase/supabase-js'
import type { Database } from '@/lib/database.types'
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'
import { getPeriodRange, type PeriodRange, type PeriodType } from '@/features/time-tracking/periods'
import { periodBounds, periodBuckets, type ChartGranularity } from '@/features/time-tracking/time-buckets'
import { minutesToHours } from '@/features/time-tracking/time-formats'
import {
  buildTeamChartData,
  memberGroups,
  projectGroups,
  teamTotals,
  type TeamTimeSummary,
} from './team-time-summary'

vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend
const originalZone = process.env.TZ
afterEach(() => {
  process.env.TZ = originalZone
})

interface Row {
  id: string
  user_id: string
  user_full_name: string | null
  user_username: string | null
  user_avatar_url: string | null
  flow_id: string
  flow_name: string
  start_time: string
  duration_seconds: number | null
  hourly_rate_snapshot: number | null
}

// The page's own computation from the entries, as the team page first computed it, kept here as
// the measure the summary must meet.
const minutesOf = (row: Row) => (row.duration_seconds ?? 0) / 60
const earningsOf = (row: Row) => ((row.duration_seconds ?? 0) / 3600) * (row.hourly_rate_snapshot ?? 0)

function groupBy<K extends keyof Row>(rows: Row[], key: K) {
  const groups = new Map<Row[K], Row[]>()
  for (const row of rows) groups.set(row[key], [...(groups.get(row[key]) ?? []), row])
  return [...groups.values()]
}
const sum = (rows: Row[], of: (row: Row) => number) => rows.reduce((s, row) => s + of(row), 0)
const byMinutes = <T extends { totalMinutes: number }>(groups: T[]) =>
  groups.sort((a, b) => b.totalMinutes - a.totalMinutes)

function referenceMembers(rows: Row[]) {
  return byMinutes(
    groupBy(rows, 'user_id').map((own) => {
      let top: { id: string; name: string; minutes: number } | null = null
      for (const flow of groupBy(own, 'flow_id')) {
        const minutes = sum(flow, minutesOf)
        if (!top || minutes > top.minutes) top = { id: flow[0]!.flow_id, name: flow[0]!.flow_name, minutes }
      }
      return {
        userId: own[0]!.user_id,
        userName: own[0]!.user_full_name || own[0]!.user_username || 'Unknown',
        userAvatar: own[0]!.user_avatar_url,
        userUsername: own[0]!.user_username,
        totalMinutes: sum(own, minutesOf),
        totalEarnings: sum(own, earningsOf),
        entriesCount: own.length,
        topFlow: top,
      }
    }),
  )
}

function referenceProjects(rows: Row[]) {
  return byMinutes(
    groupBy(rows, 'flow_id').map((own) => ({
      flowId: own[0]!.flow_id,
      flowName: own[0]!.flow_name,
      totalMinutes: sum(own, minutesOf),
      totalEarnings: sum(own, earningsOf),
      entriesCount: own.length,
    })),
  )
}

function referenceChart(rows: Row[], range: PeriodRange, granularity: ChartGranularity) {
  const memberIds = [...new Set(rows.map((row) => row.user_id))]
  const { buckets, indexOf } = periodBuckets(range, granularity)
  const chartData = buckets.map((bucket) => {
    const row: Record<string, number | string> = { date: bucket.date, label: bucket.label, total: 0 }
    for (const id of memberIds) row[id] = 0
    return row
  })
  for (const row of rows) {
    const bucket = chartData[indexOf(row.start_time)]
    if (!bucket) continue
    const hours = minutesToHours(minutesOf(row))
    bucket[row.user_id] = (bucket[row.user_id] as number) + hours
    bucket.total = (bucket.total as number) + hours
  }
  const round = (x: number) => Math.round(x * 100) / 100
  for (const bucket of chartData)
    for (const key of ['total', ...memberIds]) bucket[key] = round(bucket[key] as number)
  return { chartData, memberIds }
}

/** A pseudo-random but fixed sequence, so a failure can be run again as it was. */
function sequence(seed: number) {
  let state = seed
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648
    return state / 2147483648
  }
}

let ownerClient: SupabaseClient<Database>
let workspaceId = ''
let tiedId = ''
let tiedFlows: string[] = []

beforeAll(async () => {
  local = await startLocalBackend()
  const sql = local.backend.sql.bind(local.backend)
  const people = await Promise.all(
    Array.from({ length: 9 }, (_, i) =>
      local.backend.createUser({ email: `team-sum-${i}-${Date.now()}@example.com`, password: 'secret123' }),
    ),
  )
  const ids = people.slice(0, 8).map((p) => p.user.id)
  tiedId = people[8]!.user.id
  // One person without a name, shown as "Unknown"; two with the same name.
  await sql(
    `update kb_profiles p set full_name = case when n.i = 7 then null when n.i in (2, 3) then 'Sam Lee' else 'Person ' || n.i end,
       username = case when n.i = 7 then null else 'person' || n.i end
     from unnest($1::uuid[]) with ordinality as n(id, i) where p.id = n.id`,
    [ids],
  )
  const [ws, other] = await sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Summed team', $1, $3), ('Other team', $2, $3) returning id`,
    [`summed-${Date.now()}`, `other-${Date.now()}`, ids[0]],
  )
  workspaceId = ws!.id
  await sql(
    `insert into kb_workspace_members (workspace_id, user_id, role)
     select w, unnest($2::uuid[]), 'member' from unnest($1::uuid[]) w`,
    [
      [ws!.id, other!.id],
      [...ids.slice(1), tiedId],
    ],
  )
  const flows = await sql<{ id: string; workspace_id: string }>(
    `insert into kb_flows (workspace_id, name, created_by)
     select w, 'Flow ' || n, $2 from unnest($1::uuid[]) w, generate_series(1, 3) n returning id, workspace_id`,
    [[ws!.id, ws!.id, other!.id], ids[0]],
  )
  const tasks: { flow: string; task: string }[] = []
  for (const flow of flows) {
    const [column] = await sql<{ id: string }>(
      `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
      [flow.id],
    )
    const [task] = await sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Work', $2, $2) returning id`,
      [column!.id, ids[0]],
    )
    tasks.push({ flow: flow.id, task: task!.id })
  }
  // Two months around March 2026, in whole seconds, many lengths a multiple of 18 s (a half
  // hundredth of an hour) and many starts within an hour of midnight somewhere.
  const next = sequence(7)
  const rows: [string, string, string, string, number, number | null][] = []
  const monthStart = Date.parse('2026-02-27T00:00:00Z')
  for (let i = 0; i < 1500; i += 1) {
    const target = tasks[Math.floor(next() * tasks.length)]!
    const start = monthStart + Math.floor(next() * 36 * 86_400) * 1000
    const seconds = next() < 0.3 ? 18 * (1 + Math.floor(next() * 400)) : 1 + Math.floor(next() * 9000)
    const rate = next() < 0.3 ? null : [35, 47.5, 80][Math.floor(next() * 3)]!
    const user = ids[Math.floor(next() * ids.length)]!
    rows.push([user, target.task, target.flow, new Date(start).toISOString(), seconds, rate])
  }
  // A tie: one person has 3 hours on one flow, then 3 on another, on the same day.
  const [a, b] = tasks
  tiedFlows = [a!.flow, b!.flow]
  rows.push([tiedId, a!.task, a!.flow, '2026-03-10T08:00:00Z', 10_800, 40])
  rows.push([tiedId, b!.task, b!.flow, '2026-03-10T13:00:00Z', 10_800, 40])
  await sql(
    `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, hourly_rate_snapshot)
     select u, t, f, s, s + make_interval(secs => d), r
     from unnest($1::uuid[], $2::uuid[], $3::uuid[], $4::timestamptz[], $5::int[], $6::numeric[]) as x(u, t, f, s, d, r)`,
    [0, 1, 2, 3, 4, 5].map((c) => rows.map((row) => row[c])),
  )
  // A running timer counts nowhere.
  await sql(
    `insert into kb_time_entries (user_id, task_id, flow_id, start_time) values ($1, $2, $3, '2026-03-11T09:00:00Z')`,
    [ids[1], a!.task, a!.flow],
  )
  ownerClient = createClient<Database>(local.backend.url, local.backend.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false },
  })
  const { data } = await sql<{ email: string }>('select email from auth.users where id = $1', [ids[0]]).then(
    (r) => ({
      data: r[0]!,
    }),
  )
  await ownerClient.auth.signInWithPassword({ email: data.email, password: 'secret123' })
})
afterAll(async () => local?.stop())

async function readBoth(range: PeriodRange, flowId?: string) {
  const bounds = periodBounds(range)
  const zone = Intl.DateTimeFormat().resolvedOptions().timeZone
  const filter: { p_flow_id?: string } = flowId ? { p_flow_id: flowId } : {}
  const [summary, entries] = await Promise.all([
    ownerClient.rpc('get_workspace_team_time_summary', {
      p_workspace_id: workspaceId,
      p_start_date: bounds.from,
      p_end_date: bounds.before,
      p_time_zone: zone,
      ...filter,
    }),
    ownerClient.rpc('get_workspace_team_timesheets', {
      p_workspace_id: workspaceId,
      p_start_date: bounds.from,
      p_end_date: bounds.before,
      ...filter,
    }),
  ])
  expect(summary.error).toBeNull()
  expect(entries.error).toBeNull()
  return { summary: summary.data as unknown as TeamTimeSummary, rows: entries.data as unknown as Row[] }
}

/** Sums of the same numbers in another order differ in their last bits: compare to a millionth. */
const settled = (value: unknown): unknown =>
  typeof value === 'number'
    ? Math.round(value * 1e6) / 1e6
    : Array.isArray(value)
      ? value.map(settled)
      : value && typeof value === 'object'
        ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, settled(v)]))
        : value
const cents = settled

describe('the team summary equals the figures computed from the entries', () => {
  test.each<{ zone: string; type: PeriodType; day: string }>([
    { zone: 'Australia/Brisbane', type: 'monthly', day: '2026-03-15' },
    { zone: 'America/Los_Angeles', type: 'monthly', day: '2026-03-15' },
    { zone: 'Europe/Paris', type: 'weekly', day: '2026-03-29' },
    { zone: 'Pacific/Kiritimati', type: 'weekly', day: '2026-03-02' },
  ])('$type of $day in $zone', async ({ zone, type, day }) => {
    process.env.TZ = zone
    const range = getPeriodRange(new Date(`${day}T12:00:00`), type)
    const { summary, rows } = await readBoth(range)
    expect(rows.length).toBeGreaterThan(type === 'monthly' ? 700 : 150)
    expect(cents(memberGroups(summary))).toEqual(cents(referenceMembers(rows)))
    expect(cents(projectGroups(summary))).toEqual(cents(referenceProjects(rows)))
    const totals = teamTotals(summary)
    const members = referenceMembers(rows)
    expect(totals.entriesCount).toBe(rows.length)
    expect(totals.activeMembersCount).toBe(members.length)
    expect(totals.totalMinutes).toBeCloseTo(sum(rows, minutesOf), 9)
    expect(totals.totalEarnings).toBeCloseTo(sum(rows, earningsOf), 6)
    const granularity = type === 'weekly' ? 'daily' : 'weekly'
    expect(buildTeamChartData(summary, range, granularity)).toEqual(referenceChart(rows, range, granularity))
  })

  test('one flow chosen sums that flow only, and a tie of flows goes to the first one met', async () => {
    process.env.TZ = 'UTC'
    const range = getPeriodRange(new Date('2026-03-10T12:00:00'), 'weekly')
    const all = await readBoth(range)
    const tied = memberGroups(all.summary).find((member) => member.userId === tiedId)
    // Newest first, the later entry's flow is met first.
    expect(tied?.topFlow).toEqual({ id: tiedFlows[1], name: 'Flow 2', minutes: 180 })
    const flowId = all.rows[0]!.flow_id
    const { summary, rows } = await readBoth(range, flowId)
    expect(rows.every((row) => row.flow_id === flowId)).toBe(true)
    expect(cents(memberGroups(summary))).toEqual(cents(referenceMembers(rows)))
    expect(projectGroups(summary).map((p) => p.flowId)).toEqual([flowId])
  })
})
