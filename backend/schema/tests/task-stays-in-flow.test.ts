import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'stays')
})
afterAll(async () => backend?.stop())

/** A flow of the member's own personal workspace with one column, where the member may do anything. */
async function memberOwnColumn(): Promise<string> {
  const member = people.member.user.id
  const [flow] = await backend.sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name, created_by)
     select id, 'My own flow', $1 from kb_workspaces where created_by = $1 and is_personal returning id`,
    [member],
  )
  const [column] = await backend.sql<{ id: string }>(
    `insert into kb_columns (flow_id, name) values ($1, 'Mine') returning id`,
    [flow?.id],
  )
  return column?.id ?? ''
}

const taskOf = async (board: Board) =>
  (
    await backend.sql<{ column_id: string; free: boolean }>(
      'select column_id, free from kb_tasks where id = $1',
      [board.taskId],
    )
  )[0]

describe("a task's column", () => {
  test.each([
    { name: 'a plain update by a writer of both flows', road: 'rest' },
    { name: 'a write of the server itself', road: 'server' },
  ])('never changes to a column of another flow through $name', async ({ road }) => {
    const board = await createBoard(backend, people)
    const elsewhere = await memberOwnColumn()
    const error =
      road === 'rest'
        ? (
            await people.member.client
              .from('kb_tasks')
              .update({ column_id: elsewhere })
              .eq('id', board.taskId)
          ).error?.message
        : await backend
            .sql('update kb_tasks set column_id = $2 where id = $1', [board.taskId, elsewhere])
            .then(
              () => 'written',
              (err: Error) => err.message,
            )
    expect(error).toMatch(/A task moves only between the columns of its flow/)
    expect(await taskOf(board)).toMatchObject({ column_id: board.columnIds[0] })
  })

  test('changes to another column of its flow through a plain update', async () => {
    const board = await createBoard(backend, people)
    const { data, error } = await people.member.client
      .from('kb_tasks')
      .update({ column_id: board.columnIds[1], order_index: 0 })
      .eq('id', board.taskId)
      .select('column_id')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ column_id: board.columnIds[1] })
  })

  test('cannot carry the billable flag out and back: the flag stays what the managers set', async () => {
    const board = await createBoard(backend, people)
    const elsewhere = await memberOwnColumn()
    const client = people.member.client
    await client.from('kb_tasks').update({ column_id: elsewhere }).eq('id', board.taskId)
    await client.from('kb_tasks').update({ free: true }).eq('id', board.taskId)
    await client.from('kb_tasks').update({ column_id: board.columnIds[0] }).eq('id', board.taskId)
    expect(await taskOf(board)).toEqual({ column_id: board.columnIds[0], free: false })
  })

  test("a column's flow never changes", async () => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    await expect(
      backend.sql('update kb_columns set flow_id = $2 where id = $1', [board.columnIds[0], other.flowId]),
    ).rejects.toThrow(/A column stays in its flow/)
    const [column] = await backend.sql<{ flow_id: string }>('select flow_id from kb_columns where id = $1', [
      board.columnIds[0],
    ])
    expect(column?.flow_id).toBe(board.flowId)
  })
})
