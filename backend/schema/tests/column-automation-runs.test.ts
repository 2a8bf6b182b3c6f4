import { validateFormula } from '@tarmelo/automation-formula'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

// The rules of a column run when a task enters it, whichever way it comes in, in the transaction
// that brings it; each case checks the task as stored afterwards.
let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'automation-runs')
})
afterAll(async () => backend?.stop())

interface TaskState {
  priority: number | null
  due_date: string | null
  owner_id: string | null
  assignees: string[]
  groups: string[]
}

/** The fixture's board plus a group of its workspace; the task stands in "To do" without priority. */
async function board(): Promise<Board & { groupId: string }> {
  const made = await createBoard(backend, people)
  const [group] = await backend.sql<{ id: string }>(
    `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Designers', $2) returning id`,
    [made.workspaceId, people.owner.user.id],
  )
  return { ...made, groupId: group?.id ?? '' }
}

async function basicRule(
  columnId: string,
  rule_type: string,
  rule_config: unknown,
  is_enabled = true,
): Promise<string> {
  const [row] = await backend.sql<{ id: string }>(
    `insert into kb_column_automations (column_id, rule_type, rule_config, is_enabled) values ($1, $2, $3, $4) returning id`,
    [columnId, rule_type, JSON.stringify(rule_config), is_enabled],
  )
  return row?.id ?? ''
}

async function advancedRule(columnId: string, formula: string): Promise<string> {
  const { valid, errors, parsedCondition, parsedActions } = validateFormula(formula)
  if (!valid || !parsedCondition || !parsedActions[0])
    throw new Error(`test formula does not read: ${JSON.stringify(errors)}`)
  const [row] = await backend.sql<{ id: string }>(
    `insert into kb_column_automations (column_id, rule_type, rule_config, condition, formula_text)
     values ($1, $2, $3, $4, $5) returning id`,
    [
      columnId,
      parsedActions[0].type,
      JSON.stringify(parsedActions[0].config),
      JSON.stringify(parsedCondition),
      formula,
    ],
  )
  return row?.id ?? ''
}

async function stateOf(taskId: string): Promise<TaskState> {
  const [row] = await backend.sql<TaskState>(
    `select t.priority, to_char(t.due_date at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI') as due_date, t.owner_id,
       array(select a.user_id::text from kb_task_assignees a where a.task_id = t.id order by a.user_id) as assignees,
       array(select g.group_id::text from kb_task_group_assignees g where g.task_id = t.id) as groups
     from kb_tasks t where t.id = $1`,
    [taskId],
  )
  if (!row) throw new Error('task not found')
  return row
}

const moves = {
  board: (b: Board) =>
    people.member.client.rpc('kb_move_task', { p_task_id: b.taskId, p_column_id: b.columnIds[1] }),
  rest: (b: Board) =>
    people.member.client
      .from('kb_tasks')
      .update({ column_id: b.columnIds[1] })
      .eq('id', b.taskId)
      .select()
      .single(),
}

/** Noon UTC of the UTC day `days` from today, as the state shows it. */
function dueIn(days: number): string {
  const now = new Date()
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate() + days, 12))
    .toISOString()
    .slice(0, 16)
}

const sorted = (ids: string[]) => [...ids].sort()

describe('basic rules', () => {
  test.each([
    {
      name: 'sets the priority',
      type: 'set_priority',
      config: () => ({ priority: 4 }),
      expected: () => ({ priority: 4 }),
    },
    {
      name: 'sets the due date days ahead',
      type: 'set_due_date_offset',
      config: () => ({ days: 3 }),
      expected: () => ({ due_date: dueIn(3) }),
    },
    {
      name: 'sets the due date to today',
      type: 'set_due_date_offset',
      config: () => ({ days: 0 }),
      expected: () => ({ due_date: dueIn(0) }),
    },
    {
      name: 'sets the due date in the past',
      type: 'set_due_date_offset',
      config: () => ({ days: -2 }),
      expected: () => ({ due_date: dueIn(-2) }),
    },
    {
      name: 'assigns a user beside the assignees there are',
      type: 'assign_user',
      config: () => ({ user_id: people.admin.user.id }),
      expected: () => ({
        assignees: sorted([people.owner.user.id, people.member.user.id, people.admin.user.id]),
      }),
    },
    {
      name: 'assigns a group',
      type: 'assign_group',
      config: (b: { groupId: string }) => ({ group_id: b.groupId }),
      expected: (b: { groupId: string }) => ({ groups: [b.groupId] }),
    },
    {
      name: 'makes a person owner, assigning them first',
      type: 'set_owner',
      config: () => ({ user_id: people.viewer.user.id }),
      expected: () => ({
        owner_id: people.viewer.user.id,
        assignees: sorted([people.owner.user.id, people.member.user.id, people.viewer.user.id]),
      }),
    },
  ])('a board move into the column $name', async ({ type, config, expected }) => {
    const b = await board()
    await basicRule(b.columnIds[1], type, config(b))
    const { error } = await moves.board(b)
    expect(error).toBeNull()
    expect(await stateOf(b.taskId)).toMatchObject(expected(b))
  })

  test('a task created in the column enters it too', async () => {
    const b = await board()
    await basicRule(b.columnIds[1], 'set_priority', { priority: 2 })
    await basicRule(b.columnIds[1], 'assign_user', { user_id: people.admin.user.id })
    const { data, error } = await people.member.client
      .from('kb_tasks')
      .insert({
        column_id: b.columnIds[1],
        title: 'New card',
        created_by: people.member.user.id,
        owner_id: people.member.user.id,
      })
      .select('id')
      .single()
    expect(error).toBeNull()
    expect(await stateOf(data?.id ?? '')).toMatchObject({
      priority: 2,
      owner_id: people.member.user.id,
      assignees: sorted([people.member.user.id, people.admin.user.id]),
    })
  })
})

describe('advanced rules', () => {
  // The task: no priority, made and owned by the owner, assigned to the owner and the member.
  const cases = [
    { condition: 'priority IS NULL AND has_assignees = true', holds: true },
    { condition: 'priority >= 2 OR priority < 2', holds: false },
    { condition: 'priority != 4', holds: true },
    {
      condition: () =>
        `/created_by(${people.owner.user.id}) AND (owner_id IS NULL OR /owner(${people.owner.user.id}))`,
      holds: true,
    },
    { condition: () => `created_by != ${people.owner.user.id}`, holds: false },
    { condition: '/has_assignees(false)', holds: false },
  ]
  test.each(
    (['board', 'rest'] as const).flatMap((via) =>
      cases.map(({ condition, holds }) => ({
        via,
        condition,
        holds,
        text: typeof condition === 'string' ? condition : 'a condition on people',
      })),
    ),
  )('a $via move applies every action when $text holds: $holds', async ({ via, condition, holds }) => {
    const b = await board()
    const when = typeof condition === 'string' ? condition : condition()
    await advancedRule(b.columnIds[1], `IF(${when}) THEN /priority(urgent) /due(+1d) /group(${b.groupId})`)
    const { error } = await moves[via](b)
    expect(error).toBeNull()
    expect(await stateOf(b.taskId)).toMatchObject(
      holds
        ? { priority: 4, due_date: dueIn(1), groups: [b.groupId] }
        : { priority: null, due_date: null, groups: [] },
    )
  })
})

describe('order and entry', () => {
  test('basic rules run first, then advanced ones, each kind in its order, switched-off ones skipped', async () => {
    const b = await board()
    const [, done] = b.columnIds
    await advancedRule(done, 'IF(priority = 3) THEN /priority(1)')
    const earlier = await basicRule(done, 'set_priority', { priority: 2 })
    const later = await basicRule(done, 'set_priority', { priority: 3 })
    await basicRule(done, 'set_priority', { priority: 4 }, false)
    await moves.board(b)
    expect((await stateOf(b.taskId)).priority).toBe(1)

    // Reordered so that 3 comes first: the basic rules end at 2 and the advanced rule no longer holds.
    await people.owner.client.rpc('kb_reorder_column_automations', {
      p_column_id: done,
      p_entries: [
        { id: later, order_index: 0 },
        { id: earlier, order_index: 1 },
      ],
    })
    await people.member.client.rpc('kb_move_task', { p_task_id: b.taskId, p_column_id: b.columnIds[0] })
    await people.member.client.rpc('kb_move_task', { p_task_id: b.taskId, p_column_id: done })
    expect((await stateOf(b.taskId)).priority).toBe(2)
  })

  test('nothing runs on other edits, reorders or a move within the column', async () => {
    const b = await board()
    const [todo] = b.columnIds
    await basicRule(todo, 'set_priority', { priority: 4 })
    const [other] = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, priority) values ($1, 'Other', 1) returning id`,
      [todo],
    )
    await backend.sql('update kb_tasks set priority = null where id = $1', [b.taskId])
    const member = people.member.client
    expect(
      (await member.from('kb_tasks').update({ title: 'Renamed', column_id: todo }).eq('id', b.taskId)).error,
    ).toBeNull()
    expect(
      (await member.rpc('kb_move_task', { p_task_id: b.taskId, p_column_id: todo, p_before_task_id: null }))
        .error,
    ).toBeNull()
    expect((await member.from('kb_tasks').update({ order_index: 1 }).eq('id', b.taskId)).error).toBeNull()
    expect(
      (
        await member.rpc('kb_move_task', {
          p_task_id: other?.id,
          p_column_id: todo,
          p_before_task_id: b.taskId,
        })
      ).error,
    ).toBeNull()
    expect((await stateOf(b.taskId)).priority).toBeNull()
  })
})

describe('rules that cannot run', () => {
  test('a rule naming someone who left the flow is undone whole and the move still commits', async () => {
    const b = await board()
    const [, done] = b.columnIds
    await advancedRule(done, `IF(priority IS NULL) THEN /priority(4) /assign(${people.admin.user.id})`)
    await basicRule(done, 'set_due_date_offset', { days: 1 })
    await backend.sql('delete from kb_flow_members where flow_id = $1 and user_id = $2', [
      b.flowId,
      people.admin.user.id,
    ])
    expect((await moves.board(b)).error).toBeNull()
    const [task] = await backend.sql<{ column_id: string }>('select column_id from kb_tasks where id = $1', [
      b.taskId,
    ])
    expect(task?.column_id).toBe(done)
    expect(await stateOf(b.taskId)).toMatchObject({
      priority: null,
      due_date: dueIn(1),
      assignees: sorted([people.owner.user.id, people.member.user.id]),
    })
  })

  test('a stored tree the interpreter does not know is skipped; its text is never run', async () => {
    const b = await board()
    const [, done] = b.columnIds
    await backend.sql('alter table kb_column_automations disable trigger kb_check_column_automation')
    try {
      await backend.sql(
        `insert into kb_column_automations (column_id, rule_type, rule_config, condition, formula_text) values
           ($1, 'set_priority', '{"priority": 4}', $2, $3),
           ($1, 'set_priority', '{"priority": "1); delete from kb_tasks; --"}', null, null)`,
        [
          done,
          JSON.stringify({
            when: { kind: 'compare', field: 'title; delete from kb_tasks', operator: '=', value: 'x' },
            then: [{ type: 'set_priority', config: { priority: 4 } }],
          }),
          "IF(1=1) THEN '; delete from kb_tasks; --",
        ],
      )
    } finally {
      await backend.sql('alter table kb_column_automations enable trigger kb_check_column_automation')
    }
    expect((await moves.rest(b)).error).toBeNull()
    expect(await stateOf(b.taskId)).toMatchObject({ priority: null })
    const [count] = await backend.sql<{ n: number }>(
      'select count(*)::int as n from kb_tasks where column_id = any ($1)',
      [b.columnIds],
    )
    expect(count?.n).toBe(1)
  })
})

describe('the interpreter', () => {
  const ANN = '0b7c1d2e-3f40-4a5b-8c6d-7e8f90a1b2c3'
  const BOB = '1c8d2e3f-4051-4b6c-9d7e-8f90a1b2c3d4'
  // A task of priority 3, owned by Ann, made by Bob, with assignees; and one with every field empty.
  const full = [3, ANN, BOB, true] as const
  const empty = [null, null, null, false] as const
  test.each([
    ['priority = 3', full, true],
    ['priority != 3', full, false],
    ['priority >= 3', full, true],
    ['priority <= 2', full, false],
    ['priority > 2', full, true],
    ['priority < 3', full, false],
    ['priority IS NOT NULL', full, true],
    ['priority = 3', empty, false],
    ['priority != 3', empty, true],
    ['priority >= 1 OR priority <= 4 OR priority > 1 OR priority < 4', empty, false],
    ['priority IS NULL', empty, true],
    [`owner_id = ${ANN} AND created_by = ${BOB}`, full, true],
    [`owner_id != ${ANN} OR created_by != ${BOB}`, full, false],
    [`owner_id != ${ANN} AND created_by != ${BOB}`, empty, true],
    ['owner_id IS NULL OR created_by IS NULL', full, false],
    ['owner_id IS NOT NULL', empty, false],
    ['has_assignees = true AND has_assignees != false', full, true],
    ['has_assignees = true', empty, false],
    ['priority = 1 OR priority = 3 AND has_assignees = false', full, false],
    ['(priority = 1 OR priority = 3) AND has_assignees = true', full, true],
  ])('%s holds for %j: %j', async (condition, task, holds) => {
    const { parsedCondition } = validateFormula(`IF(${condition}) THEN /priority(1)`)
    expect(parsedCondition).not.toBeNull()
    const [row] = await backend.sql<{ holds: boolean }>(
      'select public.kb_automation_condition_holds($1, $2, $3, $4, $5) as holds',
      [JSON.stringify(parsedCondition?.when), ...task],
    )
    expect(row?.holds).toBe(holds)
  })
})
