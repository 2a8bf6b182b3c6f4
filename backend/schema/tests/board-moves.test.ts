import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { clientOf, createBoard, createBoardPeople, ROLES, WRITERS, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'moves')
})
afterAll(async () => backend?.stop())

/** Adds cards with these titles to a column, in this order, after what it holds. */
async function addCards(columnId: string, titles: string[]): Promise<Record<string, string>> {
  const ids: Record<string, string> = {}
  for (const title of titles) {
    const [row] = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, $2, $3, $3) returning id`,
      [columnId, title, people.owner.user.id],
    )
    ids[title] = row?.id ?? ''
  }
  return ids
}

/** A column's cards as "title:order_index", in stored order. */
async function columnOrder(columnId: string): Promise<string[]> {
  const rows = await backend.sql<{ title: string; order_index: number }>(
    'select title, order_index from kb_tasks where column_id = $1 order by order_index, created_at',
    [columnId],
  )
  return rows.map((r) => `${r.title}:${r.order_index}`)
}

describe('moving a card', () => {
  test.each(ROLES.map((role) => ({ role, allowed: WRITERS.has(role) })))(
    '$role moves a card to another column: $allowed',
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const [todo, done] = board.columnIds
      await addCards(done, ['Ship'])
      const { error } = await clientOf(backend, people, role).rpc('kb_move_task', {
        p_task_id: board.taskId,
        p_column_id: done,
      })
      if (allowed) expect(error).toBeNull()
      else if (role === 'anon') expect(error?.code).toBe('42501')
      else expect(error?.message).toMatch(/Task not found or you may not move it/)
      expect(await columnOrder(done)).toEqual(allowed ? ['Ship:0', 'Write the plan:1'] : ['Ship:0'])
      expect(await columnOrder(todo)).toEqual(allowed ? [] : ['Write the plan:0'])
    },
  )

  // Each case starts from "To do" = A B C D and "Done" = X Y (the fixture's own card removed).
  test.each([
    { name: 'down within its column', card: 'A', to: 'todo', before: 'D', todo: 'BCAD', done: 'XY' },
    { name: 'up within its column', card: 'D', to: 'todo', before: 'A', todo: 'DABC', done: 'XY' },
    { name: 'to the end of its column', card: 'B', to: 'todo', before: null, todo: 'ACDB', done: 'XY' },
    { name: 'into another column', card: 'B', to: 'done', before: 'Y', todo: 'ACD', done: 'XBY' },
    { name: 'to the end of another column', card: 'A', to: 'done', before: null, todo: 'BCD', done: 'XYA' },
    // A board filtered to B and D drops X between them: it lands before D in the whole column.
    {
      name: 'between two cards a filtered board shows',
      card: 'X',
      to: 'todo',
      before: 'D',
      todo: 'ABCXD',
      done: 'Y',
    },
  ])('$name', async ({ card, to, before, todo, done }) => {
    const board = await createBoard(backend, people)
    const [todoId, doneId] = board.columnIds
    await backend.sql('delete from kb_tasks where id = $1', [board.taskId])
    const ids = { ...(await addCards(todoId, ['A', 'B', 'C', 'D'])), ...(await addCards(doneId, ['X', 'Y'])) }
    const { error } = await people.member.client.rpc('kb_move_task', {
      p_task_id: ids[card],
      p_column_id: to === 'todo' ? todoId : doneId,
      p_before_task_id: before ? ids[before] : null,
    })
    expect(error).toBeNull()
    const expected = (titles: string) => [...titles].map((title, i) => `${title}:${i}`)
    expect(await columnOrder(todoId)).toEqual(expected(todo))
    expect(await columnOrder(doneId)).toEqual(expected(done))
  })

  test('renumbers a column left with gaps and ties by earlier deletions and writes', async () => {
    const board = await createBoard(backend, people)
    const [todo, done] = board.columnIds
    const ids = await addCards(todo, ['B', 'C', 'D'])
    await backend.sql(`update kb_tasks set order_index = 7 where id = $1`, [ids.C])
    await backend.sql(`update kb_tasks set order_index = 7 where id = $1`, [ids.D])
    const { error } = await people.admin.client.rpc('kb_move_task', { p_task_id: ids.B, p_column_id: done })
    expect(error).toBeNull()
    expect(await columnOrder(todo)).toEqual(['Write the plan:0', 'C:1', 'D:2'])
    expect(await columnOrder(done)).toEqual(['B:0'])
  })

  test.each([
    { name: 'a card to place before that stands in another column', problem: 'before-elsewhere' },
    { name: 'the moved card as its own anchor', problem: 'before-itself' },
    { name: 'a column of another flow', problem: 'other-flow' },
  ])('refuses $name and changes nothing', async ({ problem }) => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const [todo, done] = board.columnIds
    const { Ship } = await addCards(done, ['Ship'])
    const args = {
      'before-elsewhere': { p_column_id: todo, p_before_task_id: Ship },
      'before-itself': { p_column_id: todo, p_before_task_id: board.taskId },
      'other-flow': { p_column_id: other.columnIds[1] },
    }[problem]
    const { error } = await people.owner.client.rpc('kb_move_task', { p_task_id: board.taskId, ...args })
    expect(error?.message).toMatch(
      problem === 'other-flow'
        ? /moves only between the columns of its flow/
        : /The card to place it before is not in that column/,
    )
    expect(await columnOrder(todo)).toEqual(['Write the plan:0'])
    expect(await columnOrder(done)).toEqual(['Ship:0'])
  })
})

describe('new columns and cards', () => {
  test('take the next free position after deletions, whatever position the client sends', async () => {
    const board = await createBoard(backend, people)
    const [todo] = board.columnIds
    const ids = await addCards(todo, ['B', 'C'])
    await backend.sql('delete from kb_tasks where id = $1', [ids.B])
    // The board shows two cards, so it asks for position 2, which C already holds.
    const task = await people.member.client
      .from('kb_tasks')
      .insert({
        column_id: todo,
        title: 'New',
        order_index: 2,
        created_by: people.member.user.id,
        owner_id: people.member.user.id,
      })
      .select('order_index')
      .single()
    expect(task.data).toEqual({ order_index: 3 })

    await backend.sql('delete from kb_columns where id = $1', [board.columnIds[0]])
    const column = await people.member.client
      .from('kb_columns')
      .insert({ flow_id: board.flowId, name: 'Review', order_index: 1 })
      .select('order_index')
      .single()
    expect(column.data).toEqual({ order_index: 2 })
  })

  test('a list of new columns keeps its order from the first free position', async () => {
    const board = await createBoard(backend, people)
    const { data, error } = await people.admin.client
      .from('kb_columns')
      .insert(['Q1', 'Q2', 'Q3'].map((name, i) => ({ flow_id: board.flowId, name, order_index: i })))
      .select('name, order_index')
    expect(error).toBeNull()
    expect(data).toEqual([
      { name: 'Q1', order_index: 2 },
      { name: 'Q2', order_index: 3 },
      { name: 'Q3', order_index: 4 },
    ])
  })

  test('a viewer still cannot add a column', async () => {
    const board = await createBoard(backend, people)
    const { error } = await people.viewer.client
      .from('kb_columns')
      .insert({ flow_id: board.flowId, name: 'Sneaky', order_index: 0 })
    expect(error?.code).toBe('42501')
    expect(await backend.sql('select 1 from kb_columns where name = $1', ['Sneaky'])).toEqual([])
  })
})
