import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import type pg from 'pg'
import { z } from 'zod'

const DemoTime = z.object({
  /** Slug of the demo workspace whose members get rates and entries. */
  workspace: z.string(),
  /** Weeks of past weekdays that get entries, ending yesterday. */
  weeks: z.number().int().min(1).max(8),
  /** Demo account e-mail → hourly rate in the workspace's currency. */
  rates: z.record(z.string().email(), z.number().min(0)),
  /** Notes the entries take in turn; null leaves an entry without one. */
  notes: z.array(z.string().nullable()).min(1),
})

export function demoTime(): z.infer<typeof DemoTime> {
  return DemoTime.parse(JSON.parse(readFileSync(join(import.meta.dirname, 'time.json'), 'utf8')))
}

/**
 * Gives the demo team's members their rates (where none is set) and, while the team has no time
 * entry yet, a few weeks of closed entries on the tasks of their flows, so the timesheets and the
 * home overview show something on first use. The entries are spread by fixed formulas, not at
 * random, so every load writes the same pattern.
 */
export async function loadTimeSeed(client: pg.ClientBase): Promise<void> {
  const seed = demoTime()
  const ws = await client.query<{ id: string }>('select id from public.kb_workspaces where slug = $1', [
    seed.workspace,
  ])
  const workspaceId = ws.rows[0]?.id
  if (!workspaceId) throw new Error(`demo time: no workspace ${seed.workspace}`)
  for (const [email, rate] of Object.entries(seed.rates)) {
    await client.query(
      `update public.kb_workspace_members m set hourly_rate = $3
       from auth.users u where u.id = m.user_id and lower(u.email) = lower($2)
         and m.workspace_id = $1 and m.hourly_rate is null`,
      [workspaceId, email, rate],
    )
  }
  const tracked = await client.query(
    `select 1 from public.kb_time_entries e join public.kb_flows f on f.id = e.flow_id
     where f.workspace_id = $1 limit 1`,
    [workspaceId],
  )
  if (tracked.rowCount) return
  // Each member works two or three spans on each past weekday, on the tasks of their flows taken
  // in turn, starting between 08:30 and 10:00 UTC.
  await client.query(
    `with tasks as (
       select fm.user_id, t.id as task_id, c.flow_id,
         row_number() over (partition by fm.user_id order by c.flow_id, c.order_index, t.order_index) as n,
         count(*) over (partition by fm.user_id) as total
       from public.kb_flow_members fm
       join public.kb_flows f on f.id = fm.flow_id and f.workspace_id = $1
       join public.kb_columns c on c.flow_id = f.id
       join public.kb_tasks t on t.column_id = c.id
       where fm.role <> 'viewer'
     ),
     people as (
       select m.user_id, m.hourly_rate, row_number() over (order by m.user_id) as p
       from public.kb_workspace_members m where m.workspace_id = $1
     ),
     spans as (
       select pe.user_id, pe.hourly_rate, pe.p, d::date as day, s,
         (extract(doy from d)::int * 7 + pe.p * 13 + s * 5) as k
       from people pe
       cross join generate_series((current_date - $2::int * 7)::timestamp, (current_date - 1)::timestamp, interval '1 day') d
       cross join generate_series(1, 3) s
       where extract(isodow from d) < 6 and (s < 3 or (extract(doy from d)::int + pe.p) % 2 = 0)
     ),
     placed as (
       select sp.*, make_interval(mins => (30 + (sp.k % 7) * 15)::int) as length,
         sp.day + time '08:30' + make_interval(mins => ((sp.p % 4) * 30 + (sp.s - 1) * 180)::int) as start
       from spans sp
     )
     insert into public.kb_time_entries
       (user_id, task_id, flow_id, start_time, end_time, description, hourly_rate_snapshot)
     select pl.user_id, t.task_id, t.flow_id, pl.start at time zone 'UTC',
       (pl.start + pl.length) at time zone 'UTC',
       ($3::text[])[1 + pl.k % array_length($3::text[], 1)], pl.hourly_rate
     from placed pl
     join tasks t on t.user_id = pl.user_id and t.n = 1 + pl.k % t.total`,
    [workspaceId, seed.weeks, seed.notes],
  )
}
