import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type BoardPeople } from './board-fixture'

// The app's own requests send rows the server writes by itself as well: the creator's place in a
// new flow and a new task's first assignee. Sent again with what the server wrote, they succeed.

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'wire')
})
afterAll(async () => backend?.stop())

describe('rows the server already wrote, sent again by the app', () => {
  test("a new flow's creator adds their own place as owner", async () => {
    const board = await createBoard(backend, people)
    const client = people.member.client
    const id = crypto.randomUUID()
    const flow = await client
      .from('kb_flows')
      .insert({ id, workspace_id: board.workspaceId, name: 'Wire flow', description: null, icon: null })
    expect(flow.error).toBeNull()
    const membership = await client
      .from('kb_flow_members')
      .insert({ flow_id: id, user_id: people.member.user.id, role: 'owner' })
    expect(membership.error).toBeNull()
    const rows = await backend.sql('select user_id, role from kb_flow_members where flow_id = $1', [id])
    expect(rows).toEqual([{ user_id: people.member.user.id, role: 'owner' }])
  })

  test.each([
    { name: 'another role for oneself', who: 'member', role: 'member', code: '23505' },
    { name: 'an existing place of someone else', who: 'viewer', role: 'viewer', code: '23505' },
  ])('a flow manager re-adding $name is still refused', async ({ who, role, code }) => {
    const board = await createBoard(backend, people)
    await backend.sql(`update kb_flow_members set role = 'admin' where flow_id = $1 and user_id = $2`, [
      board.flowId,
      people.member.user.id,
    ])
    const target = people[who as 'member' | 'viewer'].user.id
    const { error } = await people.member.client
      .from('kb_flow_members')
      .insert({ flow_id: board.flowId, user_id: target, role })
    expect(error?.code).toBe(code)
  })

  test("a viewer's or outsider's copy of a stored place tells nothing and writes nothing", async () => {
    const board = await createBoard(backend, people)
    for (const who of ['viewer', 'outsider', 'stranger'] as const) {
      const { error } = await people[who].client
        .from('kb_flow_members')
        .insert({ flow_id: board.flowId, user_id: people.member.user.id, role: 'member' })
      expect(error?.code).toBe('42501')
    }
  })

  test("a new task's creator assigns themselves after the server did", async () => {
    const board = await createBoard(backend, people)
    const client = people.member.client
    const task = await client
      .from('kb_tasks')
      .insert({
        column_id: board.columnIds[0],
        title: 'Wire task',
        order_index: 1,
        created_by: people.member.user.id,
        owner_id: people.member.user.id,
      })
      .select('id')
      .single()
    expect(task.error).toBeNull()
    const assigned = await client
      .from('kb_task_assignees')
      .insert({ task_id: task.data!.id, user_id: people.member.user.id })
    expect(assigned.error).toBeNull()
    const rows = await backend.sql('select user_id from kb_task_assignees where task_id = $1', [
      task.data!.id,
    ])
    expect(rows).toEqual([{ user_id: people.member.user.id }])
  })

  test('assigning people of whom some are assigned already adds the others', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.admin.client.from('kb_task_assignees').insert([
      { task_id: board.taskId, user_id: people.member.user.id },
      { task_id: board.taskId, user_id: people.admin.user.id },
    ])
    expect(error).toBeNull()
    const rows = await backend.sql<{ user_id: string }>(
      'select user_id from kb_task_assignees where task_id = $1 order by user_id',
      [board.taskId],
    )
    expect(rows.map((r) => r.user_id)).toEqual(
      [people.owner.user.id, people.member.user.id, people.admin.user.id].sort(),
    )
  })

  test("a viewer's copy of a stored assignee is refused", async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.viewer.client
      .from('kb_task_assignees')
      .insert({ task_id: board.taskId, user_id: people.member.user.id })
    expect(error?.code).toBe('42501')
  })
})
