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
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'history')
})
afterAll(async () => backend?.stop())

async function addSubtasks(taskId: string, titles: string[]): Promise<Record<string, string>> {
  const ids: Record<string, string> = {}
  for (const title of titles) {
    const [row] = await backend.sql<{ id: string }>(
      'insert into kb_task_subtasks (task_id, title, created_by) values ($1, $2, $3) returning id',
      [taskId, title, people.owner.user.id],
    )
    ids[title] = row?.id ?? ''
  }
  return ids
}

interface StoredSubtask {
  title: string
  order_index: number
  is_completed: boolean
  completed_by: string | null
  completed: boolean
  created_by: string | null
}

const subtasksOf = (taskId: string) =>
  backend.sql<StoredSubtask>(
    `select title, order_index, is_completed, completed_by, completed_at is not null as completed, created_by
     from kb_task_subtasks where task_id = $1 order by order_index, title`,
    [taskId],
  )

interface StoredActivity {
  action_type: string
  field_name: string | null
  old_value: string | null
  new_value: string | null
  user_id: string | null
}

const activityOf = (taskId: string) =>
  backend.sql<StoredActivity>(
    `select action_type, field_name, old_value, new_value, user_id from kb_task_activity
     where task_id = $1 order by created_at, id`,
    [taskId],
  )

/** A board whose fixture task has its creation history cleared, so a case sees only its own rows. */
async function quietBoard(): Promise<Board> {
  const board = await createBoard(backend, people)
  await backend.sql('delete from kb_task_activity where task_id = $1', [board.taskId])
  return board
}

describe('subtask rights', () => {
  test.each(ROLES.map((role) => ({ role, reads: READERS.has(role), writes: WRITERS.has(role) })))(
    '$role reads: $reads, adds, completes, renames, reorders and deletes: $writes',
    async ({ role, reads, writes }) => {
      const board = await createBoard(backend, people)
      const ids = await addSubtasks(board.taskId, ['Draft', 'Review'])
      const client = clientOf(backend, people, role)

      const read = await client.from('kb_task_subtasks').select('title').eq('task_id', board.taskId)
      if (role === 'anon') expect(read.error?.code).toBe('42501')
      else expect(read.data?.map((s) => s.title).sort()).toEqual(reads ? ['Draft', 'Review'] : [])

      await client.from('kb_task_subtasks').insert({ task_id: board.taskId, title: 'Publish' })
      await client.from('kb_task_subtasks').update({ is_completed: true }).eq('id', ids.Draft)
      await client.from('kb_task_subtasks').update({ title: 'Proofread' }).eq('id', ids.Review)
      await client.rpc('kb_reorder_subtasks', {
        p_task_id: board.taskId,
        p_subtask_ids: [ids.Review, ids.Draft],
      })
      const stored = await subtasksOf(board.taskId)
      if (!writes) {
        expect(stored.map((s) => `${s.title}:${s.order_index}:${s.is_completed}`)).toEqual([
          'Draft:0:false',
          'Review:1:false',
        ])
        await client.from('kb_task_subtasks').delete().eq('id', ids.Draft)
        expect(await subtasksOf(board.taskId)).toHaveLength(2)
        return
      }
      const me = people[role as 'member'].user.id
      // The reorder named only the two it knew, after the addition: refused, so the order stands.
      expect(stored).toEqual([
        {
          title: 'Draft',
          order_index: 0,
          is_completed: true,
          completed_by: me,
          completed: true,
          created_by: people.owner.user.id,
        },
        {
          title: 'Proofread',
          order_index: 1,
          is_completed: false,
          completed_by: null,
          completed: false,
          created_by: people.owner.user.id,
        },
        {
          title: 'Publish',
          order_index: 2,
          is_completed: false,
          completed_by: null,
          completed: false,
          created_by: me,
        },
      ])
      await client.from('kb_task_subtasks').delete().eq('id', ids.Draft)
      expect((await subtasksOf(board.taskId)).map((s) => s.title)).toEqual(['Proofread', 'Publish'])
    },
  )

  test('a new subtask takes the next free position, whatever position it is sent with', async () => {
    const board = await createBoard(backend, people)
    const add = async (title: string, order_index?: number) => {
      const { data, error } = await people.member.client
        .from('kb_task_subtasks')
        .insert({ task_id: board.taskId, title, order_index })
        .select('order_index')
        .single()
      expect(error).toBeNull()
      return data?.order_index
    }
    expect(await add('A')).toBe(0)
    expect(await add('B', 7)).toBe(1)
    const third = await add('C')
    expect(third).toBe(2)
    await backend.sql(`delete from kb_task_subtasks where task_id = $1 and title = 'C'`, [board.taskId])
    expect(await add('D')).toBe(2)
    expect(await add('E', 0)).toBe(3)
  })

  test('completion is stamped by the server and cleared on reopening; identity fields cannot be sent', async () => {
    const board = await createBoard(backend, people)
    const { Draft } = await addSubtasks(board.taskId, ['Draft'])
    const forged = await people.member.client
      .from('kb_task_subtasks')
      .update({ is_completed: true, completed_by: people.owner.user.id })
      .eq('id', Draft)
    expect(forged.error?.code).toBe('42501')
    const forgedCreator = await people.member.client
      .from('kb_task_subtasks')
      .insert({ task_id: board.taskId, title: 'Mine?', created_by: people.owner.user.id })
    expect(forgedCreator.error?.code).toBe('42501')

    await people.member.client.from('kb_task_subtasks').update({ is_completed: true }).eq('id', Draft)
    expect(await subtasksOf(board.taskId)).toMatchObject([
      { completed: true, completed_by: people.member.user.id },
    ])
    await people.admin.client.from('kb_task_subtasks').update({ is_completed: false }).eq('id', Draft)
    expect(await subtasksOf(board.taskId)).toMatchObject([{ completed: false, completed_by: null }])
  })

  test('reordering numbers the subtasks in the order given', async () => {
    const board = await createBoard(backend, people)
    const ids = await addSubtasks(board.taskId, ['A', 'B', 'C'])
    const { error } = await people.member.client.rpc('kb_reorder_subtasks', {
      p_task_id: board.taskId,
      p_subtask_ids: [ids.C, ids.A, ids.B],
    })
    expect(error).toBeNull()
    expect((await subtasksOf(board.taskId)).map((s) => `${s.title}:${s.order_index}`)).toEqual([
      'C:0',
      'A:1',
      'B:2',
    ])
    const stale = await people.member.client.rpc('kb_reorder_subtasks', {
      p_task_id: board.taskId,
      p_subtask_ids: [ids.A, ids.A, ids.B],
    })
    expect(stale.error?.message).toMatch(/changed meanwhile/)
  })

  test('deleting a task deletes its subtasks and its history', async () => {
    const board = await createBoard(backend, people)
    await addSubtasks(board.taskId, ['Draft'])
    expect((await people.member.client.from('kb_tasks').delete().eq('id', board.taskId)).error).toBeNull()
    expect(await subtasksOf(board.taskId)).toEqual([])
    expect(await activityOf(board.taskId)).toEqual([])
  })
})

describe('task activity', () => {
  const member = () => people.member.client
  const memberId = () => people.member.user.id

  test.each<{
    name: string
    change: (board: Board) => PromiseLike<unknown>
    rows: (board: Board) => Partial<StoredActivity>[]
  }>([
    {
      name: 'an unchanged save writes nothing',
      change: (b) =>
        member()
          .from('kb_tasks')
          .update({ title: 'Write the plan', description: null, priority: null, due_date: null })
          .eq('id', b.taskId),
      rows: () => [],
    },
    {
      name: 'a save of several fields writes one row per changed value',
      change: (b) =>
        member()
          .from('kb_tasks')
          .update({
            title: 'Write the final plan',
            description: 'Two pages',
            priority: 3,
            due_date: '2026-12-18T23:00:00.000Z',
          })
          .eq('id', b.taskId),
      rows: () => [
        {
          action_type: 'updated',
          field_name: 'title',
          old_value: 'Write the plan',
          new_value: 'Write the final plan',
        },
        { action_type: 'updated', field_name: 'description', old_value: null, new_value: 'Two pages' },
        { action_type: 'updated', field_name: 'priority', old_value: null, new_value: '3' },
        {
          action_type: 'updated',
          field_name: 'due date',
          old_value: null,
          new_value: '2026-12-18T23:00:00.000Z',
        },
      ],
    },
    {
      name: 'a new responsible person is named',
      change: (b) => member().from('kb_tasks').update({ owner_id: memberId() }).eq('id', b.taskId),
      rows: () => [
        {
          action_type: 'updated',
          field_name: 'owner',
          old_value: 'Owner history',
          new_value: 'Member history',
        },
      ],
    },
    {
      name: 'a renumbering within the column writes nothing',
      change: async (b) => {
        const [other] = await backend.sql<{ id: string }>(
          `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Second', $2, $2) returning id`,
          [b.columnIds[0], people.owner.user.id],
        )
        await backend.sql('delete from kb_task_activity where task_id = $1', [other?.id])
        return member().rpc('kb_move_task', {
          p_task_id: other?.id,
          p_column_id: b.columnIds[0],
          p_before_task_id: b.taskId,
        })
      },
      rows: () => [],
    },
    {
      name: 'a move writes one "moved" row with the column names',
      change: (b) => member().rpc('kb_move_task', { p_task_id: b.taskId, p_column_id: b.columnIds[1] }),
      rows: () => [{ action_type: 'moved', field_name: null, old_value: 'To do', new_value: 'Done' }],
    },
    {
      name: 'completing and reopening a subtask',
      change: async (b) => {
        const { Draft } = await addSubtasks(b.taskId, ['Draft'])
        await member().from('kb_task_subtasks').update({ is_completed: true }).eq('id', Draft)
        await member()
          .from('kb_task_subtasks')
          .update({ title: 'Draft it', is_completed: false })
          .eq('id', Draft)
      },
      rows: () => [
        { action_type: 'subtask_completed', new_value: 'Draft' },
        { action_type: 'subtask_uncompleted', new_value: 'Draft it' },
      ],
    },
    {
      name: 'assignees added and removed by name; dropping the owner clears the responsible person',
      change: (b) =>
        member().rpc('kb_set_task_assignees', {
          p_task_id: b.taskId,
          p_user_ids: [memberId(), people.admin.user.id],
        }),
      rows: () => [
        { action_type: 'updated', field_name: 'owner', old_value: 'Owner history', new_value: null },
        { action_type: 'assignee_removed', old_value: 'Owner history' },
        { action_type: 'assignee_added', new_value: 'Admin history' },
      ],
    },
  ])('$name', async ({ change, rows }) => {
    const board = await quietBoard()
    const answer = (await change(board)) as { error?: unknown } | undefined
    expect(answer?.error ?? null).toBeNull()
    const stored = await activityOf(board.taskId)
    expect(stored).toEqual(rows(board).map((r) => expect.objectContaining({ ...r, user_id: memberId() })))
  })

  test('a new task has one "created" row by its creator; the server\'s own writes have no actor', async () => {
    const board = await createBoard(backend, people)
    const { data } = await member()
      .from('kb_tasks')
      .insert({ column_id: board.columnIds[1], title: 'Ship it' })
      .select('id')
      .single()
    expect(await activityOf(data?.id ?? '')).toEqual([
      { action_type: 'created', field_name: null, old_value: null, new_value: null, user_id: memberId() },
    ])
    expect(await activityOf(board.taskId)).toEqual([
      expect.objectContaining({ action_type: 'created', user_id: null }),
      expect.objectContaining({ action_type: 'assignee_added', new_value: 'Member history', user_id: null }),
    ])
  })

  test.each(ROLES.map((role) => ({ role, reads: READERS.has(role) })))(
    "$role reads the task's history: $reads, and can never write it",
    async ({ role, reads }) => {
      const board = await createBoard(backend, people)
      const client = clientOf(backend, people, role)
      const read = await client.from('kb_task_activity').select('action_type').eq('task_id', board.taskId)
      if (role === 'anon') expect(read.error?.code).toBe('42501')
      else
        expect(read.data?.map((a) => a.action_type).sort()).toEqual(
          reads ? ['assignee_added', 'created'] : [],
        )

      const forged = await client
        .from('kb_task_activity')
        .insert({ task_id: board.taskId, action_type: 'created', user_id: people.owner.user.id })
      expect(forged.error?.code).toBe('42501')
      await client.from('kb_task_activity').update({ action_type: 'moved' }).eq('task_id', board.taskId)
      await client.from('kb_task_activity').delete().eq('task_id', board.taskId)
      expect((await activityOf(board.taskId)).map((a) => a.action_type)).toEqual([
        'created',
        'assignee_added',
      ])
    },
  )
})
