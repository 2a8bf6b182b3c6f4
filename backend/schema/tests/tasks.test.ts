import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  READERS,
  ROLES,
  WRITERS,
  type Board,
  type BoardPeople,
  withFailingWrites,
  type Role,
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'tasks')
})
afterAll(async () => backend?.stop())

const assigneesOf = async (taskId: string): Promise<string[]> =>
  (
    await backend.sql<{ user_id: string }>(
      'select user_id from kb_task_assignees where task_id = $1 order by user_id',
      [taskId],
    )
  ).map((r) => r.user_id)

const sorted = (...ids: string[]) => [...ids].sort()

const taskRow = async (taskId: string) =>
  (
    await backend.sql<{ title: string; owner_id: string | null; free: boolean; order_index: number }>(
      'select title, owner_id, free, order_index from kb_tasks where id = $1',
      [taskId],
    )
  )[0]

describe('reading the board', () => {
  test.each(ROLES.map((role) => ({ role, sees: READERS.has(role) })))(
    "$role reads the flow's columns and tasks with their assignees: $sees",
    async ({ role, sees }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      const columns = await client
        .from('kb_columns')
        .select('name')
        .eq('flow_id', board.flowId)
        .order('order_index')
      const tasks = await client
        .from('kb_tasks')
        .select('title, kb_columns!inner(flow_id), kb_task_assignees(user_id, kb_profiles(full_name))')
        .eq('kb_columns.flow_id', board.flowId)
        .order('order_index')
      if (role === 'anon') {
        expect(columns.error?.code).toBe('42501')
        expect(tasks.error?.code).toBe('42501')
        return
      }
      expect(columns.data).toEqual(sees ? [{ name: 'To do' }, { name: 'Done' }] : [])
      if (!sees) {
        expect(tasks.data).toEqual([])
        return
      }
      expect(tasks.data).toHaveLength(1)
      const [task] = tasks.data ?? []
      expect(task).toMatchObject({ title: 'Write the plan', kb_columns: { flow_id: board.flowId } })
      expect(task?.kb_task_assignees.map((a) => a.kb_profiles)).toEqual(
        expect.arrayContaining([{ full_name: 'Owner tasks' }, { full_name: 'Member tasks' }]),
      )
    },
  )

  test("my assigned tasks: an inner join on the user's own assignee row", async () => {
    const board = await createBoard(backend, people)
    await backend.sql(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Not for the member', $2, $2)`,
      [board.columnIds[1], people.owner.user.id],
    )
    const { data } = await people.member.client
      .from('kb_tasks')
      .select('id, title, kb_task_assignees!inner(user_id)')
      .in('column_id', board.columnIds)
      .eq('kb_task_assignees.user_id', people.member.user.id)
    expect(data).toEqual([
      { id: board.taskId, title: 'Write the plan', kb_task_assignees: [{ user_id: people.member.user.id }] },
    ])
  })
})

describe('columns', () => {
  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role adds, renames and deletes a column: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      await client.from('kb_columns').insert({ flow_id: board.flowId, name: 'Review', order_index: 2 })
      await client.from('kb_columns').update({ name: 'Planned' }).eq('id', board.columnIds[0])
      await client.from('kb_columns').delete().eq('id', board.columnIds[1])
      const names = await backend.sql<{ name: string }>(
        'select name from kb_columns where flow_id = $1 order by order_index',
        [board.flowId],
      )
      expect(names.map((c) => c.name)).toEqual(allowed ? ['Planned', 'Review'] : ['To do', 'Done'])
    },
  )

  test('deleting a column deletes its tasks', async () => {
    const board = await createBoard(backend, people)
    expect(
      (await people.member.client.from('kb_columns').delete().eq('id', board.columnIds[0])).error,
    ).toBeNull()
    expect(await backend.sql('select 1 from kb_tasks where id = $1', [board.taskId])).toEqual([])
    expect(await assigneesOf(board.taskId)).toEqual([])
  })

  test('a column cannot be moved to another flow', async () => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const { error } = await people.owner.client
      .from('kb_columns')
      .update({ flow_id: other.flowId })
      .eq('id', board.columnIds[0])
    expect(error?.code).toBe('42501')
  })
})

describe('tasks', () => {
  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role creates a task and is its creator, owner and first assignee: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const { data, error } = await clientOf(backend, people, role)
        .from('kb_tasks')
        .insert({ column_id: board.columnIds[1], title: 'Ship it', order_index: 0 })
        .select('id, created_by, owner_id')
        .single()
      const stored = await backend.sql(`select 1 from kb_tasks where title = 'Ship it' and column_id = $1`, [
        board.columnIds[1],
      ])
      if (!allowed) {
        expect(error?.code).toBe('42501')
        expect(stored).toEqual([])
        return
      }
      const me = people[role as 'owner'].user.id
      expect(data).toMatchObject({ created_by: me, owner_id: me })
      expect(await assigneesOf(data?.id ?? '')).toEqual([me])
    },
  )

  test.each([
    { field: 'created_by', value: () => people.owner.user.id },
    { field: 'owner_id', value: () => people.owner.user.id },
  ])('a new task naming someone else as $field is refused', async ({ field, value }) => {
    const board = await createBoard(backend, people)
    const { error } = await people.member.client
      .from('kb_tasks')
      .insert({ column_id: board.columnIds[0], title: 'Not mine', [field]: value() })
    expect(error?.code).toBe('42501')
    expect(await backend.sql(`select 1 from kb_tasks where title = 'Not mine'`)).toEqual([])
  })

  test('when the creator cannot be assigned, the task is not created either', async () => {
    const board = await createBoard(backend, people)
    await withFailingWrites(backend, 'kb_task_assignees', 'insert', async () => {
      const { error } = await people.member.client
        .from('kb_tasks')
        .insert({ column_id: board.columnIds[0], title: 'Half made' })
      expect(error?.message).toMatch(/injected failure/)
    })
    expect(await backend.sql(`select 1 from kb_tasks where title = 'Half made'`)).toEqual([])
  })

  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role edits, moves and deletes a task: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      await client
        .from('kb_tasks')
        .update({ title: 'Edited', priority: 4, column_id: board.columnIds[1] })
        .eq('id', board.taskId)
      const edited = await backend.sql<{ title: string; column_id: string }>(
        'select title, column_id from kb_tasks where id = $1',
        [board.taskId],
      )
      expect(edited).toEqual([
        allowed
          ? { title: 'Edited', column_id: board.columnIds[1] }
          : { title: 'Write the plan', column_id: board.columnIds[0] },
      ])
      await client.from('kb_tasks').delete().eq('id', board.taskId)
      expect(await taskRow(board.taskId)).toEqual(allowed ? undefined : expect.anything())
    },
  )

  test('a task cannot be moved into a flow the user may not write in', async () => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    await backend.sql(`update kb_flow_members set role = 'viewer' where flow_id = $1 and user_id = $2`, [
      other.flowId,
      people.member.user.id,
    ])
    const { error } = await people.member.client
      .from('kb_tasks')
      .update({ column_id: other.columnIds[0] })
      .eq('id', board.taskId)
    expect(error?.message).toMatch(/A task moves only between the columns of its flow/)
    const [task] = await backend.sql<{ column_id: string }>('select column_id from kb_tasks where id = $1', [
      board.taskId,
    ])
    expect(task?.column_id).toBe(board.columnIds[0])
  })

  const freeCases: { role: Role; outcome: 'changed' | 'refused' | 'unseen' }[] = [
    { role: 'owner', outcome: 'changed' },
    { role: 'admin', outcome: 'changed' },
    { role: 'member', outcome: 'refused' },
    { role: 'viewer', outcome: 'unseen' },
  ]
  test.each(freeCases)('$role marks a task not billable: $outcome', async ({ role, outcome }) => {
    const board = await createBoard(backend, people)
    const { error } = await clientOf(backend, people, role)
      .from('kb_tasks')
      .update({ free: true })
      .eq('id', board.taskId)
    if (outcome === 'refused') expect(error?.message).toMatch(/Only workspace owners and admins/)
    expect((await taskRow(board.taskId))?.free).toBe(outcome === 'changed')
  })

  test('a plain member creating a not-billable task is refused; saving an unchanged flag passes', async () => {
    const board = await createBoard(backend, people)
    const created = await people.member.client
      .from('kb_tasks')
      .insert({ column_id: board.columnIds[0], title: 'Free task', free: true })
    expect(created.error?.message).toMatch(/Only workspace owners and admins/)
    await backend.sql('update kb_tasks set free = true where id = $1', [board.taskId])
    const saved = await people.member.client
      .from('kb_tasks')
      .update({ title: 'Still free', free: true })
      .eq('id', board.taskId)
    expect(saved.error).toBeNull()
    expect(await taskRow(board.taskId)).toMatchObject({ title: 'Still free', free: true })
  })

  test('the responsible person must be an assignee; clearing needs no check', async () => {
    const board = await createBoard(backend, people)
    const refused = await people.member.client
      .from('kb_tasks')
      .update({ owner_id: people.admin.user.id })
      .eq('id', board.taskId)
    expect(refused.error?.message).toBe('Owner must be one of the assigned users')
    expect((await taskRow(board.taskId))?.owner_id).toBe(people.owner.user.id)
    const moved = await people.member.client
      .from('kb_tasks')
      .update({ owner_id: people.member.user.id })
      .eq('id', board.taskId)
    expect(moved.error).toBeNull()
    const cleared = await people.member.client
      .from('kb_tasks')
      .update({ owner_id: null })
      .eq('id', board.taskId)
    expect(cleared.error).toBeNull()
    expect((await taskRow(board.taskId))?.owner_id).toBeNull()
  })
})

describe('assignees', () => {
  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role assigns the viewer and unassigns the member: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      await client.from('kb_task_assignees').insert({ task_id: board.taskId, user_id: people.viewer.user.id })
      await client
        .from('kb_task_assignees')
        .delete()
        .eq('task_id', board.taskId)
        .eq('user_id', people.member.user.id)
      expect(await assigneesOf(board.taskId)).toEqual(
        allowed
          ? sorted(people.owner.user.id, people.viewer.user.id)
          : sorted(people.owner.user.id, people.member.user.id),
      )
    },
  )

  test('only members of the flow can be assigned, and only once', async () => {
    const board = await createBoard(backend, people)
    const outsider = await people.owner.client
      .from('kb_task_assignees')
      .insert({ task_id: board.taskId, user_id: people.outsider.user.id })
    expect(outsider.error?.code).toBe('42501')
    const twice = await people.owner.client
      .from('kb_task_assignees')
      .insert({ task_id: board.taskId, user_id: people.member.user.id })
    // Assigning someone assigned already changes nothing, as the app's creation sends it.
    expect(twice.error).toBeNull()
    expect(await assigneesOf(board.taskId)).toEqual(sorted(people.owner.user.id, people.member.user.id))
  })

  test('unassigning the responsible person clears the owner; unassigning someone else does not', async () => {
    const board = await createBoard(backend, people)
    await people.admin.client
      .from('kb_task_assignees')
      .delete()
      .eq('task_id', board.taskId)
      .eq('user_id', people.member.user.id)
    expect((await taskRow(board.taskId))?.owner_id).toBe(people.owner.user.id)
    await people.admin.client
      .from('kb_task_assignees')
      .delete()
      .eq('task_id', board.taskId)
      .eq('user_id', people.owner.user.id)
    expect((await taskRow(board.taskId))?.owner_id).toBeNull()
  })
})

describe('setting the assignees in one call', () => {
  const setAssignees = (role: Role, board: Board, userIds: string[]) =>
    clientOf(backend, people, role).rpc('kb_set_task_assignees', {
      p_task_id: board.taskId,
      p_user_ids: userIds,
    })

  test('the wanted set replaces the stored one, whatever the caller believed was stored', async () => {
    const board = await createBoard(backend, people)
    // Someone else assigned the admin meanwhile; the caller's wanted set leaves the admin out.
    await backend.sql('insert into kb_task_assignees (task_id, user_id) values ($1, $2)', [
      board.taskId,
      people.admin.user.id,
    ])
    const { data, error } = await setAssignees('member', board, [
      people.member.user.id,
      people.viewer.user.id,
    ])
    expect(error).toBeNull()
    expect(data).toEqual({
      taskId: board.taskId,
      toAdd: [people.viewer.user.id],
      toRemove: sorted(people.owner.user.id, people.admin.user.id),
      ownerRemoved: true,
    })
    expect(await assigneesOf(board.taskId)).toEqual(sorted(people.member.user.id, people.viewer.user.id))
    expect((await taskRow(board.taskId))?.owner_id).toBeNull()
  })

  test('keeping the responsible person keeps the owner', async () => {
    const board = await createBoard(backend, people)
    const { data } = await setAssignees('admin', board, [people.owner.user.id])
    expect(data).toMatchObject({ toAdd: [], toRemove: [people.member.user.id], ownerRemoved: false })
    expect((await taskRow(board.taskId))?.owner_id).toBe(people.owner.user.id)
  })

  const refusals: { name: string; role: Role; wanted: () => string[]; error: RegExp }[] = [
    { name: 'a viewer', role: 'viewer', wanted: () => [people.viewer.user.id], error: /may not change it/ },
    { name: 'an outsider', role: 'outsider', wanted: () => [], error: /may not change it/ },
    {
      name: 'someone outside the flow among the wanted',
      role: 'owner',
      wanted: () => [people.owner.user.id, people.outsider.user.id],
      error: /Only members of the flow/,
    },
  ]
  test.each(refusals)('refused for $name, and the old set stays whole', async ({ role, wanted, error }) => {
    const board = await createBoard(backend, people)
    const result = await setAssignees(role, board, wanted())
    expect(result.error?.message).toMatch(error)
    expect(await assigneesOf(board.taskId)).toEqual(sorted(people.owner.user.id, people.member.user.id))
  })

  test('a failure after the removals puts the removed assignees and the owner back', async () => {
    const board = await createBoard(backend, people)
    await withFailingWrites(backend, 'kb_task_assignees', 'insert', async () => {
      const { error } = await setAssignees('member', board, [people.viewer.user.id])
      expect(error?.message).toMatch(/injected failure/)
    })
    expect(await assigneesOf(board.taskId)).toEqual(sorted(people.owner.user.id, people.member.user.id))
    expect((await taskRow(board.taskId))?.owner_id).toBe(people.owner.user.id)
  })
})

describe('reorders', () => {
  const positions = async (table: string, ids: string[]) =>
    Object.fromEntries(
      (
        await backend.sql<{ id: string; order_index: number | null }>(
          `select id, order_index from ${table} where id = any($1)`,
          [ids],
        )
      ).map((r) => [r.id, r.order_index]),
    )

  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role reorders the columns: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const [a, b] = board.columnIds
      const { error } = await clientOf(backend, people, role).rpc('kb_reorder_columns', {
        p_entries: [
          { id: a, order_index: 1 },
          { id: b, order_index: 0 },
        ],
      })
      if (allowed) expect(error).toBeNull()
      else expect(error?.code).toBe('42501')
      expect(await positions('kb_columns', board.columnIds)).toEqual(
        allowed ? { [a]: 1, [b]: 0 } : { [a]: 0, [b]: 1 },
      )
    },
  )

  test('tasks have no list reorder beside the move, which renumbers against what is stored', async () => {
    const { error } = await people.member.client.rpc('kb_reorder_tasks', { p_entries: [] })
    expect(error?.code).toBe('PGRST202')
  })

  test('flows take their new order from any member, viewers too; a flow not theirs refuses all', async () => {
    const board = await createBoard(backend, people)
    const [second] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Second flow', $2) returning id`,
      [board.workspaceId, people.member.user.id],
    )
    const [first, next] = [board.flowId, second?.id ?? '']
    const reorder = (role: Role) =>
      clientOf(backend, people, role).rpc('kb_reorder_flows', {
        p_entries: [
          { id: next, order_index: 0 },
          { id: first, order_index: 1 },
        ],
      })
    // The viewer of the first flow has no place in the second one yet.
    expect((await reorder('viewer')).error?.message).toMatch(/may not reorder them/)
    expect(await positions('kb_flows', [first, next])).toEqual({ [first]: null, [next]: null })
    await backend.sql(`insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, 'viewer')`, [
      next,
      people.viewer.user.id,
    ])
    expect((await reorder('viewer')).error).toBeNull()
    expect(await positions('kb_flows', [first, next])).toEqual({ [first]: 1, [next]: 0 })
    // A viewer still cannot change anything else about the flow.
    await people.viewer.client.from('kb_flows').update({ order_index: 7 }).eq('id', first)
    expect(await positions('kb_flows', [first])).toEqual({ [first]: 1 })
  })

  test('one reorder never mixes flows of two workspaces', async () => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const { error } = await people.owner.client.rpc('kb_reorder_flows', {
      p_entries: [
        { id: board.flowId, order_index: 0 },
        { id: other.flowId, order_index: 1 },
      ],
    })
    expect(error?.code).toBe('42501')
    expect(await positions('kb_flows', [board.flowId, other.flowId])).toEqual({
      [board.flowId]: null,
      [other.flowId]: null,
    })
  })

  const badEntries: { name: string; entries: (b: Board) => unknown; error: RegExp }[] = [
    {
      name: 'the same row twice',
      entries: (b) => [
        { id: b.columnIds[0], order_index: 0 },
        { id: b.columnIds[0], order_index: 1 },
      ],
      error: /same row twice/,
    },
    {
      name: 'two rows at one position',
      entries: (b) => [
        { id: b.columnIds[0], order_index: 0 },
        { id: b.columnIds[1], order_index: 0 },
      ],
      error: /same position/,
    },
    {
      name: 'a negative position',
      entries: (b) => [{ id: b.columnIds[0], order_index: -1 }],
      error: /from 0/,
    },
    { name: 'an entry without a position', entries: (b) => [{ id: b.columnIds[0] }], error: /from 0/ },
    { name: 'something other than a list', entries: (b) => ({ id: b.columnIds[0] }), error: /list of/ },
    {
      name: 'an id that is no column',
      entries: (b) => [
        { id: b.columnIds[0], order_index: 1 },
        { id: b.flowId, order_index: 0 },
      ],
      error: /do not exist/,
    },
  ]
  test.each(badEntries)('a reorder with $name changes nothing', async ({ entries, error }) => {
    const board = await createBoard(backend, people)
    const result = await people.owner.client.rpc('kb_reorder_columns', { p_entries: entries(board) })
    expect(result.error?.message).toMatch(error)
    expect(await positions('kb_columns', board.columnIds)).toEqual({
      [board.columnIds[0]]: 0,
      [board.columnIds[1]]: 1,
    })
  })
})
