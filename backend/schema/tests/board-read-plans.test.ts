import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Caller } from '../../src/roles'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  READERS,
  ROLES,
  type Board,
  type BoardPeople,
  type Person,
} from './board-fixture'

// Enough flows of other people that reading every row of a table costs far more than its index:
// a row rule or an embed the planner cannot serve by index shows up as a sequential scan. Each of
// their tasks has its responsible person as assignee, as the backend makes it.
const OTHER_FLOWS = 300
const TASKS_PER_COLUMN = 10
// The board's own cards beyond the fixture's one, each with its responsible person as assignee.
const BOARD_CARDS = 40

let backend: TestBackend
let people: BoardPeople
let board: Board
let channelId: string

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'plans')
  board = await createBoard(backend, people)
  const stranger = people.stranger.user.id
  await backend.sql(
    `with ws as (
       insert into kb_workspaces (name, slug, created_by)
       select 'Other ' || i, 'other-' || i, $1 from generate_series(1, $2::int) i returning id
     ), flows as (
       insert into kb_flows (workspace_id, name, created_by) select id, 'Other flow', $1 from ws returning id
     ), columns as (
       insert into kb_columns (flow_id, name, order_index)
       select f.id, 'Column ' || n, n from flows f, generate_series(0, 2) n returning id
     )
     insert into kb_tasks (column_id, title, order_index, created_by, owner_id)
     select c.id, 'Task ' || n, n, $1, $1 from columns c, generate_series(0, $3::int - 1) n`,
    [stranger, OTHER_FLOWS, TASKS_PER_COLUMN],
  )
  // Other people, and on the other flows' tasks groups, channels and messages.
  await backend.sql(
    `insert into auth.users (email, raw_user_meta_data)
     select 'other-' || i || '@example.test', jsonb_build_object('full_name', 'Other ' || i)
     from generate_series(1, $1::int) i`,
    [OTHER_FLOWS * 3],
  )
  await backend.sql(
    `insert into kb_groups (workspace_id, name, created_by)
     select id, 'Group of ' || slug, $1 from kb_workspaces where slug like 'other-%'`,
    [stranger],
  )
  await backend.sql(
    `insert into kb_task_group_assignees (task_id, group_id)
     select t.id, g.id from kb_tasks t
     join kb_columns c on c.id = t.column_id join kb_flows f on f.id = c.flow_id
     join kb_groups g on g.workspace_id = f.workspace_id
     where t.owner_id = $1`,
    [stranger],
  )
  await backend.sql(
    `insert into kb_channels (name, flow_id, task_id, created_by)
     select 'Talk', c.flow_id, t.id, $1 from kb_tasks t join kb_columns c on c.id = t.column_id
     where t.owner_id = $1`,
    [stranger],
  )
  await backend.sql(
    `insert into kb_messages (channel_id, user_id, content)
     select ch.id, $1, 'Message ' || n from kb_channels ch, generate_series(1, 2) n where ch.created_by = $1`,
    [stranger],
  )
  await backend.sql(
    `insert into kb_tasks (column_id, title, order_index, created_by, owner_id)
     select $1, 'Card ' || n, n, $2, $2 from generate_series(1, $3::int) n`,
    [board.columnIds[0], people.owner.user.id, BOARD_CARDS],
  )
  const [channel] = await backend.sql<{ id: string }>(
    `insert into kb_channels (name, flow_id, task_id, created_by) values ('Task talk', $1, $2, $3) returning id`,
    [board.flowId, board.taskId, people.owner.user.id],
  )
  channelId = channel?.id ?? ''
  await backend.sql('analyze')
})
afterAll(() => backend?.stop())

interface PlanNode {
  'Node Type': string
  'Relation Name'?: string
  Plans?: PlanNode[]
}

function scannedWhole(node: PlanNode): string[] {
  const own = node['Node Type'] === 'Seq Scan' && node['Relation Name'] ? [node['Relation Name']] : []
  return [...own, ...(node.Plans ?? []).flatMap(scannedWhole)]
}

const callerOf = (person: Person): Caller => {
  const id = people[person].user.id
  return { role: 'authenticated', claims: { sub: id, role: 'authenticated' }, userId: id, token: null }
}

/** What the board's one read asks for, level by level: the flow's columns, then by each parent row. */
const READS: { name: string; sql: string; key: () => string }[] = [
  {
    name: 'the flow’s columns',
    sql: 'select id from kb_columns where flow_id = $1',
    key: () => board.flowId,
  },
  {
    name: 'a column’s tasks in order',
    sql: 'select * from kb_tasks where column_id = $1 order by order_index',
    key: () => board.columnIds[0],
  },
  {
    name: 'a task’s assignees',
    sql: 'select user_id from kb_task_assignees where task_id = $1',
    key: () => board.taskId,
  },
  {
    name: 'an assignee’s profile',
    sql: 'select username, full_name, avatar_url from kb_profiles where id = $1',
    key: () => people.member.user.id,
  },
  {
    name: 'a task’s groups',
    sql: 'select group_id from kb_task_group_assignees where task_id = $1',
    key: () => board.taskId,
  },
  { name: 'a task’s channel', sql: 'select id from kb_channels where task_id = $1', key: () => board.taskId },
  {
    name: 'its message count',
    sql: 'select count(*) from kb_messages where channel_id = $1',
    key: () => channelId,
  },
]

describe('the board’s read of a flow’s tasks among many other flows', () => {
  it.each(READS)('reads $name through an index, whoever asks', async ({ sql, key }) => {
    for (const person of ['owner', 'viewer', 'outsider'] as const) {
      const plan = await backend.ctx.db.asCaller(callerOf(person), async (c) => {
        const explained = await c.query<{ 'QUERY PLAN': [{ Plan: PlanNode }] }>(
          `explain (format json) ${sql}`,
          [key()],
        )
        return explained.rows[0]!['QUERY PLAN'][0].Plan
      })
      expect({ person, scanned: scannedWhole(plan) }).toEqual({ person, scanned: [] })
    }
  })

  it.each([
    { person: 'owner', tasks: 1 + BOARD_CARDS },
    { person: 'viewer', tasks: 1 + BOARD_CARDS },
    { person: 'outsider', tasks: 0 },
  ] as const)('gives the $person only what it may read of the flow’s tasks', async ({ person, tasks }) => {
    const { data, error } = await people[person].client
      .from('kb_columns')
      .select('kb_tasks(id)')
      .eq('flow_id', board.flowId)
    expect(error).toBeNull()
    expect((data ?? []).flatMap((column) => column.kb_tasks as { id: string }[]).length).toBe(tasks)
  })
})

interface AnalyzedNode extends PlanNode {
  'Actual Loops': number
  Plans?: AnalyzedNode[]
}

/** How often each call of a set helper ran (a helper's rows come out of a ProjectSet). */
function helperRuns(node: AnalyzedNode): number[] {
  const own = node['Node Type'] === 'ProjectSet' ? [node['Actual Loops']] : []
  return [...own, ...(node.Plans ?? []).flatMap(helperRuns)]
}

describe('the assignees of a board’s cards', () => {
  it.each(['owner', 'viewer', 'outsider'] as const)(
    'are read for the $0 with the caller’s columns worked out once, however many cards there are',
    async (person) => {
      const plan = await backend.ctx.db.asCaller(callerOf(person), async (c) => {
        const explained = await c.query<{ 'QUERY PLAN': [{ Plan: AnalyzedNode }] }>(
          `explain (analyze, format json)
           select t.id, (select json_agg(a.user_id) from kb_task_assignees a where a.task_id = t.id)
           from kb_tasks t where t.column_id = $1`,
          [board.columnIds[0]],
        )
        return explained.rows[0]!['QUERY PLAN'][0].Plan
      })
      const runs = helperRuns(plan)
      expect(runs.length).toBeGreaterThan(0)
      // Once, or not at all when the caller sees no card to ask about.
      expect(runs.filter((n) => n > 1)).toEqual([])
    },
  )

  it.each(ROLES)('are shown to the %s only where the card is', async (role) => {
    const { data, error } = await clientOf(backend, people, role)
      .from('kb_task_assignees')
      .select('user_id')
      .eq('task_id', board.taskId)
    // Signed out, the table is not readable at all.
    if (role === 'anon') return void expect(error?.code).toBe('42501')
    expect(error).toBeNull()
    const stored = await backend.sql<{ user_id: string }>(
      'select user_id from kb_task_assignees where task_id = $1',
      [board.taskId],
    )
    const expected = READERS.has(role) ? stored.map((row) => row.user_id).sort() : []
    expect((data ?? []).map((row) => row.user_id).sort()).toEqual(expected)
    expect(expected.length > 0).toBe(READERS.has(role))
  })
})
