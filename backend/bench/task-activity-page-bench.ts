// Database time of a task's history pages, read as a member of the flow under the row rules: the
// first page (with its total) and "Load more" pages after the 20th row and near the end: with the
// table at 2,000 rows, at 100,000 rows (the others on other tasks), and with 100,000 rows on the
// task itself. Prints how the plan reads the table (the task's time index or not) and how many
// rows it throws away.
// The statements are the ones the REST layer builds for the page's requests.
// Run: npm run -w backend bench:task-activity-page (prints figures, asserts nothing).
import type { SupabaseClient } from '@supabase/supabase-js'
import type { Caller } from '../src/roles'
import { startTestBackend, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'
import { caughtStatement, databaseMs, type Explained } from './message-page-time'

const PAGE = 20
const TIMES = Number(process.env.BENCH_PAGE_TIMES ?? 15)

interface Cursor {
  createdAt: string
  id: string
}

/** The history read of the task page: newest first, then by id, after the last row shown. */
function historyPage(client: SupabaseClient, taskId: string, cursor: Cursor | null) {
  let read = client
    .from('kb_task_activity')
    .select('*, kb_profiles(*)', { count: cursor ? undefined : 'exact' })
    .eq('task_id', taskId)
  if (cursor)
    read = read.or(
      `created_at.lt.${cursor.createdAt},and(created_at.eq.${cursor.createdAt},id.gt.${cursor.id})`,
    )
  return read.order('created_at', { ascending: false }).order('id', { ascending: true }).limit(PAGE)
}

interface PlanNode {
  'Node Type': string
  'Relation Name'?: string
  'Index Name'?: string
  'Rows Removed by Filter'?: number
  Plans?: PlanNode[]
}

/** The nodes that read the history table. */
function historyScans(node: PlanNode): PlanNode[] {
  const own = node['Relation Name'] === 'kb_task_activity' ? [node] : []
  return [...own, ...(node.Plans ?? []).flatMap(historyScans)]
}

async function cursorAt(backend: TestBackend, taskId: string, row: number): Promise<Cursor> {
  const [found] = await backend.sql<{ created_at: string; id: string }>(
    `select created_at::text, id from kb_task_activity where task_id = $1
     order by created_at desc, id offset $2 limit 1`,
    [taskId, row - 1],
  )
  return { createdAt: found!.created_at, id: found!.id }
}

async function addHistory(backend: TestBackend, taskIds: string[], perTask: number, userId: string) {
  await backend.sql(
    `insert into kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value, created_at)
     select t, $2, 'updated', 'title', 'Title ' || a, 'Title ' || a + 1,
            now() - make_interval(secs => a + 200000 * (random()))
     from unnest($1::uuid[]) t, generate_series(1, $3::int) a`,
    [taskIds, userId, perTask],
  )
  await backend.sql('analyze kb_task_activity')
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  try {
    const reader = await backend.createUser({
      email: 'bench-history@example.test',
      password: 'bench-password',
      data: { full_name: 'Ada' },
    })
    const userId = reader.user.id
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [userId],
    )
    const [flow] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Flow', $2) returning id`,
      [ws!.id, userId],
    )
    const [column] = await backend.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name, order_index) values ($1, 'To do', 0) returning id`,
      [flow!.id],
    )
    const tasks = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, order_index, created_by, owner_id)
       select $1, 'Task ' || n, n, $2, $2 from generate_series(0, 49) n returning id`,
      [column!.id, userId],
    )
    const task = tasks[0]!.id
    const others = tasks.slice(1).map((t) => t.id)
    // The rows the task's creation wrote leave the sizes as stated.
    await backend.sql(`delete from kb_task_activity`)
    const caller: Caller = {
      role: 'authenticated',
      claims: { sub: userId, role: 'authenticated' },
      userId,
      token: null,
    }

    const measure = async (label: string, cursorRow: number | null) => {
      const cursor = cursorRow === null ? null : await cursorAt(backend, task, cursorRow)
      const statement = await caughtStatement(backend, () => historyPage(reader.client, task, cursor))
      const explain = `explain (analyze, timing off, format json) ${statement.text}`
      const times: number[] = []
      let scans: PlanNode[] = []
      for (let t = 0; t < TIMES; t++) {
        const result = await backend.ctx.db.asCaller(caller, (c) =>
          c.query<Explained>(explain, statement.values),
        )
        times.push(databaseMs(result))
        scans = historyScans((result.rows[0]!['QUERY PLAN'][0] as unknown as { Plan: PlanNode }).Plan)
      }
      const median = percentile(
        times.sort((a, b) => a - b),
        50,
      )
      const removed = scans.reduce((n, scan) => n + (scan['Rows Removed by Filter'] ?? 0), 0)
      const reads = scans.map(
        (scan) => `${scan['Node Type']}${scan['Index Name'] ? ` of ${scan['Index Name']}` : ''}`,
      )
      return (
        `  ${label.padEnd(34)} ${median.toFixed(2).padStart(7)} ms median of ${TIMES}` +
        `  ${reads.join(' + ')}, ${removed} rows filtered out`
      )
    }
    const report = async (heading: string, taskRows: number) => {
      const [count] = await backend.sql<{ n: string }>(`select count(*) as n from kb_task_activity`)
      console.log(`${heading}: ${count!.n} rows in the table, ${taskRows} on the task`)
      console.log(await measure('first page with its total', null))
      console.log(await measure(`"Load more" after row ${PAGE}`, PAGE))
      console.log(await measure(`"Load more" after row ${taskRows - PAGE}`, taskRows - PAGE))
    }

    await addHistory(backend, [task], 2000, userId)
    await report('small table', 2000)
    await addHistory(backend, others, 2000, userId)
    await report('large table', 2000)
    await addHistory(backend, [task], 98000, userId)
    await report('long history', 100000)
  } finally {
    await backend.stop()
  }
}

await main()
