import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

// The stranger manages a team of their own and tries the ids of the board's team, which they
// cannot read: each answer must be the one a refused write gets, never one naming a taken key.
let backend: TestBackend
let people: BoardPeople
let board: Board
let foreign: { group: string; message: string; file: string }
let own: { workspace: string; channel: string; message: string }

const sqlId = async (text: string, params: unknown[]) =>
  (await backend.sql<{ id: string }>(text, params))[0]?.id ?? ''

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'foreign-ids')
  board = await createBoard(backend, people)
  const owner = people.owner.user.id
  const stranger = people.stranger.user.id
  const channel = await sqlId(
    `insert into kb_channels (name, workspace_id, created_by) values ('team', $1, $2) returning id`,
    [board.workspaceId, owner],
  )
  const message = await sqlId(
    `insert into kb_messages (channel_id, user_id, content) values ($1, $2, 'hello') returning id`,
    [channel, owner],
  )
  const file = `${channel}/${message}/image_1_abc.webp`
  await backend.sql(
    `insert into storage.objects (bucket_id, name, metadata) values ('message-attachments', $1, '{"size": 7}')`,
    [file],
  )
  const group = await sqlId(`insert into kb_groups (workspace_id, name) values ($1, 'Design') returning id`, [
    board.workspaceId,
  ])
  foreign = { group, message, file }
  const workspace = await sqlId(
    `insert into kb_workspaces (name, slug, created_by) values ('Elsewhere', $1, $2) returning id`,
    [`elsewhere-${process.pid}`, stranger],
  )
  const ownChannel = await sqlId(
    `insert into kb_channels (name, workspace_id, created_by) values ('mine', $1, $2) returning id`,
    [workspace, stranger],
  )
  const ownMessage = await sqlId(
    `insert into kb_messages (channel_id, user_id, content) values ($1, $2, '') returning id`,
    [ownChannel, stranger],
  )
  own = { workspace, channel: ownChannel, message: ownMessage }
})
afterAll(async () => backend?.stop())

const refusal = (table: string) => ({
  code: '42501',
  message: `new row violates row-level security policy for table "${table}"`,
})

describe('a client-chosen id taken by a row the caller cannot read', () => {
  test.each([
    {
      name: 'a flow inserted with it',
      write: () =>
        people.stranger.client.from('kb_flows').insert({
          id: board.flowId,
          workspace_id: own.workspace,
          name: 'Mine',
          created_by: people.stranger.user.id,
        }),
      answer: refusal('kb_flows'),
    },
    {
      name: 'a group inserted with it',
      write: () =>
        people.stranger.client.from('kb_groups').insert({
          id: foreign.group,
          workspace_id: own.workspace,
          name: 'Mine',
          created_by: people.stranger.user.id,
        }),
      answer: refusal('kb_groups'),
    },
    {
      name: 'a group made with it',
      write: () =>
        people.stranger.client.rpc('kb_create_group', {
          p_workspace_id: own.workspace,
          p_name: 'Mine',
          p_id: foreign.group,
        }),
      answer: refusal('kb_groups'),
    },
    {
      name: 'a message posted with it',
      write: () =>
        people.stranger.client.from('kb_messages').insert({
          id: foreign.message,
          channel_id: own.channel,
          content: 'hi',
          user_id: people.stranger.user.id,
        }),
      answer: refusal('kb_messages'),
    },
  ])('$name is refused like any forbidden write', async ({ write, answer }) => {
    const { error } = await write()
    expect({ code: error?.code, message: error?.message }).toEqual(answer)
  })

  test("the caller's own flow, made again with its id, still meets its taken key", async () => {
    const row = {
      id: board.flowId,
      workspace_id: board.workspaceId,
      name: 'Launch plan',
      created_by: people.owner.user.id,
    }
    const { error } = await people.owner.client.from('kb_flows').insert(row)
    expect(error?.code).toBe('23505')
  })
})

describe('an attachment row naming a path', () => {
  test("someone else's stored file reads as a file that is not there", async () => {
    const attempt = async (storage_path: string) => {
      const { error } = await people.stranger.client.from('kb_message_attachments').insert({
        message_id: own.message,
        storage_path,
        file_name: 'image_1_abc.webp',
        file_type: 'image/webp',
        file_size: 7,
      })
      return { code: error?.code, message: error?.message }
    }
    const missing = `${foreign.file.split('/')[0]}/${foreign.message}/image_2_abc.webp`
    const answers = await Promise.all([attempt(foreign.file), attempt(missing)])
    expect(answers[0]).toEqual(answers[1])
    expect(answers[0]).toEqual({ code: 'P0001', message: "The attachment's file was not found in storage" })
  })
})
