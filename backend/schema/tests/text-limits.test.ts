import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: BoardPeople
let board: Board

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'limits')
  board = await createBoard(backend, people)
})
afterAll(async () => backend?.stop())

const text = (length: number) => 'x'.repeat(length)

/** Each write stores a text of the given length and answers its error and the text stored. */
const WRITES = [
  {
    name: 'a channel name',
    limit: 100,
    write: async (value: string) => {
      const { data, error } = await people.owner.client
        .from('kb_channels')
        .insert({ name: value, workspace_id: board.workspaceId, created_by: people.owner.user.id })
        .select('name')
        .maybeSingle()
      return { error, stored: data?.name }
    },
  },
  {
    name: 'a channel description',
    limit: 2000,
    write: async (value: string) => {
      const { data, error } = await people.owner.client
        .from('kb_channels')
        .insert({
          name: 'notes',
          description: value,
          workspace_id: board.workspaceId,
          created_by: people.owner.user.id,
        })
        .select('description')
        .maybeSingle()
      return { error, stored: data?.description }
    },
  },
  {
    name: 'a group conversation name',
    limit: 100,
    write: async (value: string) => {
      const { data, error } = await people.owner.client.rpc('kb_open_group_conversation', {
        p_user_ids: [people.member.user.id, people.viewer.user.id],
        p_name: value,
      })
      if (data) await backend.sql('delete from kb_channels where id = $1', [(data as { id: string }).id])
      return { error, stored: (data as { name?: string } | null)?.name }
    },
  },
  {
    name: "a task channel's description",
    limit: 2000,
    write: async (value: string) => {
      const [task] = await backend.sql<{ id: string }>(
        `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Talk', $2, $2) returning id`,
        [board.columnIds[0], people.owner.user.id],
      )
      const { data, error } = await people.member.client.rpc('kb_open_task_channel', {
        p_task_id: task?.id,
        p_name: 'task-channel',
        p_description: value,
      })
      return { error, stored: (data as { description?: string } | null)?.description }
    },
  },
  {
    name: 'a task description',
    limit: 50000,
    write: async (value: string) => {
      const { data, error } = await people.member.client
        .from('kb_tasks')
        .update({ description: value })
        .eq('id', board.taskId)
        .select('description')
        .maybeSingle()
      return { error, stored: data?.description }
    },
  },
  {
    name: 'a workspace description',
    limit: 2000,
    write: async (value: string) => {
      const { data, error } = await people.owner.client
        .from('kb_workspaces')
        .update({ description: value })
        .eq('id', board.workspaceId)
        .select('description')
        .maybeSingle()
      return { error, stored: data?.description }
    },
  },
]

describe('texts have a length limit', () => {
  test.each(WRITES)('$name takes $limit characters and refuses one more', async ({ limit, write }) => {
    const over = await write(text(limit + 1))
    expect(over.error?.code).toBe('23514')
    expect(over.stored).toBeUndefined()
    const at = await write(text(limit))
    expect(at.error).toBeNull()
    expect(at.stored).toBe(text(limit))
  })
})
