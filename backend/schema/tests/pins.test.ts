import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import {
  clientOf,
  createBoard,
  createBoardPeople,
  READERS,
  ROLES,
  type Board,
  type BoardPeople,
} from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'pins')
})
afterAll(async () => backend?.stop())

async function flowChannel(board: Board, isPrivate = false): Promise<string> {
  const [row] = await backend.sql<{ id: string }>(
    `insert into kb_channels (name, flow_id, is_private, created_by) values ('General', $1, $2, $3) returning id`,
    [board.flowId, isPrivate, people.owner.user.id],
  )
  return row?.id ?? ''
}

const pinsOf = async (userId: string, board: Board) =>
  backend.sql<{ item_type: string; item_id: string }>(
    'select item_type, item_id from kb_user_pinned_items where user_id = $1 and flow_id = $2 order by pinned_at',
    [userId, board.flowId],
  )

describe('pinning', () => {
  test.each(ROLES.map((role) => ({ role, allowed: READERS.has(role) })))(
    "$role pins the flow's task and its open channel: $allowed",
    async ({ role, allowed }) => {
      const board = await createBoard(backend, people)
      const channelId = await flowChannel(board)
      const client = clientOf(backend, people, role)
      const task = await client
        .from('kb_user_pinned_items')
        .insert({ item_type: 'task', item_id: board.taskId, flow_id: board.flowId })
        .select('item_type, item_id, flow_id')
        .single()
      const channel = await client
        .from('kb_user_pinned_items')
        .insert({ item_type: 'channel', item_id: channelId, flow_id: board.flowId })
      if (!allowed) {
        expect(task.error?.code).toBe('42501')
        expect(channel.error?.code).toBe('42501')
        return
      }
      expect(task.data).toEqual({ item_type: 'task', item_id: board.taskId, flow_id: board.flowId })
      expect(channel.error).toBeNull()
      expect(await pinsOf(people[role as 'owner'].user.id, board)).toEqual([
        { item_type: 'task', item_id: board.taskId },
        { item_type: 'channel', item_id: channelId },
      ])
    },
  )

  test.each([
    {
      name: 'a task under another flow',
      pin: (b: Board, other: Board) => ({ item_type: 'task', item_id: b.taskId, flow_id: other.flowId }),
    },
    {
      name: 'a task id as a channel',
      pin: (b: Board) => ({ item_type: 'channel', item_id: b.taskId, flow_id: b.flowId }),
    },
    {
      name: 'a pin in another user’s name',
      pin: (b: Board) => ({
        item_type: 'task',
        item_id: b.taskId,
        flow_id: b.flowId,
        user_id: people.owner.user.id,
      }),
    },
  ])('refuses $name', async ({ pin }) => {
    const board = await createBoard(backend, people)
    const other = await createBoard(backend, people)
    const { error } = await people.member.client.from('kb_user_pinned_items').insert(pin(board, other))
    expect(error?.code).toBe('42501')
    expect(
      await backend.sql('select 1 from kb_user_pinned_items where item_id = $1', [board.taskId]),
    ).toEqual([])
  })

  test('a private channel the user is not in cannot be pinned', async () => {
    const board = await createBoard(backend, people)
    const channelId = await flowChannel(board, true)
    const { error } = await people.member.client
      .from('kb_user_pinned_items')
      .insert({ item_type: 'channel', item_id: channelId, flow_id: board.flowId })
    expect(error?.code).toBe('42501')
  })

  test('an item is pinned once per user', async () => {
    const board = await createBoard(backend, people)
    const pin = () =>
      people.member.client
        .from('kb_user_pinned_items')
        .insert({ item_type: 'task', item_id: board.taskId, flow_id: board.flowId })
    expect((await pin()).error).toBeNull()
    expect((await pin()).error?.code).toBe('23505')
    const other = await people.admin.client
      .from('kb_user_pinned_items')
      .insert({ item_type: 'task', item_id: board.taskId, flow_id: board.flowId })
    expect(other.error).toBeNull()
  })
})

describe('pins are personal', () => {
  test("nobody reads or removes another user's pins", async () => {
    const board = await createBoard(backend, people)
    await people.owner.client
      .from('kb_user_pinned_items')
      .insert({ item_type: 'task', item_id: board.taskId, flow_id: board.flowId })
    const seen = await people.member.client
      .from('kb_user_pinned_items')
      .select('id')
      .eq('item_id', board.taskId)
    expect(seen.data).toEqual([])
    await people.member.client.from('kb_user_pinned_items').delete().eq('item_id', board.taskId)
    expect(await pinsOf(people.owner.user.id, board)).toEqual([{ item_type: 'task', item_id: board.taskId }])

    await people.owner.client
      .from('kb_user_pinned_items')
      .delete()
      .eq('item_type', 'task')
      .eq('item_id', board.taskId)
    expect(await pinsOf(people.owner.user.id, board)).toEqual([])
  })

  test('pins go with their task or channel', async () => {
    const board = await createBoard(backend, people)
    const channelId = await flowChannel(board)
    for (const pin of [
      { item_type: 'task', item_id: board.taskId },
      { item_type: 'channel', item_id: channelId },
    ]) {
      await people.member.client.from('kb_user_pinned_items').insert({ ...pin, flow_id: board.flowId })
    }
    await people.member.client.from('kb_tasks').delete().eq('id', board.taskId)
    expect(await pinsOf(people.member.user.id, board)).toEqual([{ item_type: 'channel', item_id: channelId }])
    await backend.sql('delete from kb_channels where id = $1', [channelId])
    expect(await pinsOf(people.member.user.id, board)).toEqual([])
  })
})
