import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { migrate } from '../../src/db/migrate'
import { clientOf, createBoard, createBoardPeople, READERS, ROLES, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'taskchan')
})
afterAll(async () => backend?.stop())

const channelsOfTask = (taskId: string) =>
  backend.sql<{ id: string; is_private: boolean; created_by: string }>(
    'select id, is_private, created_by from kb_channels where task_id = $1',
    [taskId],
  )

describe("a task's channel", () => {
  test.each(ROLES.flatMap((role) => [false, true].map((isPrivate) => ({ role, isPrivate }))))(
    '$role cannot insert it directly (private: $isPrivate)',
    async ({ role, isPrivate }) => {
      const board = await createBoard(backend, people)
      const { error } = await clientOf(backend, people, role)
        .from('kb_channels')
        .insert({
          name: 'Write the plan',
          flow_id: board.flowId,
          task_id: board.taskId,
          is_private: isPrivate,
          created_by: role === 'anon' ? people.member.user.id : people[role].user.id,
        })
      expect(error?.code).toBe('42501')
      expect(await channelsOfTask(board.taskId)).toEqual([])
    },
  )

  test("a flow channel sent with an empty task, as the app's channel form sends it, is made", async () => {
    const board = await createBoard(backend, people)
    const { data, error } = await people.member.client
      .from('kb_channels')
      .insert({
        name: 'Design',
        description: null,
        flow_id: board.flowId,
        task_id: null,
        is_private: false,
        created_by: people.member.user.id,
      })
      .select('name, task_id')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ name: 'Design', task_id: null })
  })

  test.each(ROLES.map((role) => ({ role, reads: READERS.has(role) })))(
    '$role reads and posts in the channel a member opened: $reads',
    async ({ role, reads }) => {
      const board = await createBoard(backend, people)
      const opened = await people.member.client.rpc('kb_open_task_channel', {
        p_task_id: board.taskId,
        p_name: 'Write the plan',
      })
      expect(opened.data).toMatchObject({ is_private: false, task_id: board.taskId, flow_id: board.flowId })
      const channelId = (opened.data as { id: string }).id
      const client = clientOf(backend, people, role)
      const read = await client.from('kb_channels').select('id').eq('id', channelId)
      const posted = await client.from('kb_messages').insert({
        channel_id: channelId,
        content: `From ${role}`,
        ...(role === 'anon' ? {} : { user_id: people[role].user.id }),
      })
      expect((read.data ?? []).length).toBe(reads ? 1 : 0)
      expect(posted.error === null).toBe(reads)
      const stored = await backend.sql('select 1 from kb_messages where channel_id = $1 and content = $2', [
        channelId,
        `From ${role}`,
      ])
      expect(stored.length).toBe(reads ? 1 : 0)
    },
  )

  test('the server cannot make a task channel private either', async () => {
    const board = await createBoard(backend, people)
    await expect(
      backend.sql(
        `insert into kb_channels (name, flow_id, task_id, is_private, created_by) values ('x', $1, $2, true, $3)`,
        [board.flowId, board.taskId, people.member.user.id],
      ),
    ).rejects.toThrow(/kb_channels_task_channel_public/)
  })
})

describe('a task channel made private before the rule', () => {
  test('is set aside for its members and the team opens a channel of its own', async () => {
    const board = await createBoard(backend, people)
    // The database as it was: no rule against private task channels, and one made by the member.
    await backend.sql(`
      alter table kb_channels drop constraint kb_channels_task_channel_public;
      drop policy kb_channels_insert_task_by_procedure on kb_channels;
      create policy kb_channels_insert_task_of_flow on kb_channels as restrictive for insert to authenticated
        with check (task_id is null or public.kb_task_flow_id(task_id) = flow_id);
      delete from tarmelo_internal.schema_migrations where name = '306_task_channels_public.sql';
    `)
    const [locked] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, flow_id, task_id, is_private, created_by) values ('Mine', $1, $2, true, $3)
       returning id`,
      [board.flowId, board.taskId, people.member.user.id],
    )
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content) values ($1, $2, 'Only for me')`,
      [locked?.id, people.member.user.id],
    )
    expect(await migrate(backend.ctx.db)).toEqual(['306_task_channels_public.sql'])

    const [kept] = await backend.sql<{ task_id: string | null; is_private: boolean; flow_id: string }>(
      'select task_id, is_private, flow_id from kb_channels where id = $1',
      [locked?.id],
    )
    expect(kept).toEqual({ task_id: null, is_private: true, flow_id: board.flowId })
    const ownRead = await people.member.client
      .from('kb_messages')
      .select('content')
      .eq('channel_id', locked?.id)
    expect(ownRead.data).toEqual([{ content: 'Only for me' }])
    const ownerRead = await people.owner.client
      .from('kb_messages')
      .select('content')
      .eq('channel_id', locked?.id)
    expect(ownerRead.data).toEqual([])

    const opened = await people.owner.client.rpc('kb_open_task_channel', {
      p_task_id: board.taskId,
      p_name: 'Write the plan',
    })
    expect(opened.error).toBeNull()
    const channelId = (opened.data as { id: string }).id
    expect(channelId).not.toBe(locked?.id)
    const post = await people.owner.client
      .from('kb_messages')
      .insert({ channel_id: channelId, content: 'Hello team', user_id: people.owner.user.id })
    expect(post.error).toBeNull()
    expect(await channelsOfTask(board.taskId)).toEqual([
      { id: channelId, is_private: false, created_by: people.owner.user.id },
    ])
  })
})
