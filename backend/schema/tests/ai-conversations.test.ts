import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

let backend: TestBackend
let people: BoardPeople
let board: Board

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'aiconv')
  board = await createBoard(backend, people)
})
afterAll(() => backend.stop())

async function start(person: keyof BoardPeople, context: Record<string, unknown>) {
  return people[person].client
    .from('kb_ai_conversations')
    .insert({ user_id: people[person].user.id, title: 'New conversation', ...context })
    .select()
    .single()
}

describe('starting a conversation', () => {
  const cases: {
    name: string
    person: keyof BoardPeople
    context: () => Record<string, unknown>
    ok: boolean
  }[] = [
    {
      name: 'a flow member about the flow',
      person: 'viewer',
      context: () => ({ flow_id: board.flowId }),
      ok: true,
    },
    {
      name: 'a workspace member outside the flow about the flow',
      person: 'outsider',
      context: () => ({ flow_id: board.flowId }),
      ok: false,
    },
    {
      name: 'a workspace member about the workspace',
      person: 'outsider',
      context: () => ({ workspace_id: board.workspaceId }),
      ok: true,
    },
    {
      name: 'a stranger about the workspace',
      person: 'stranger',
      context: () => ({ workspace_id: board.workspaceId }),
      ok: false,
    },
    {
      name: 'a flow member about a task of the flow',
      person: 'member',
      context: () => ({ task_id: board.taskId }),
      ok: true,
    },
    {
      name: 'a stranger about the task',
      person: 'stranger',
      context: () => ({ task_id: board.taskId }),
      ok: false,
    },
    {
      name: 'anyone about two contexts at once',
      person: 'owner',
      context: () => ({ flow_id: board.flowId, workspace_id: board.workspaceId }),
      ok: false,
    },
    { name: 'anyone about nothing', person: 'owner', context: () => ({}), ok: false },
  ]
  it.each(cases)('$name: allowed $ok', async ({ person, context, ok }) => {
    const { data, error } = await start(person, context())
    if (ok) {
      expect(error).toBeNull()
      expect(data).toMatchObject({ user_id: people[person].user.id, title: 'New conversation' })
    } else {
      expect(data).toBeNull()
      expect(error).not.toBeNull()
    }
  })

  it('belongs to whoever signs the request, whatever user_id it names', async () => {
    const { data, error } = await people.member.client
      .from('kb_ai_conversations')
      .insert({ user_id: people.owner.user.id, flow_id: board.flowId })
      .select('user_id')
      .single()
    expect(error).toBeNull()
    expect(data).toEqual({ user_id: people.member.user.id })
  })

  it('refuses a blank title and one over 100 characters', async () => {
    for (const title of ['   ', 'x'.repeat(101)]) {
      const { error } = await start('owner', { flow_id: board.flowId, title })
      expect(error?.code).toBe('23514')
    }
  })
})

describe('a conversation is its owner’s alone', () => {
  let conversationId: string
  beforeAll(async () => {
    const { data, error } = await start('member', { flow_id: board.flowId })
    if (error) throw error
    conversationId = (data as { id: string }).id
    const { error: messageError } = await people.member.client
      .from('kb_ai_messages')
      .insert({ conversation_id: conversationId, role: 'user', content: 'How are we doing?' })
    if (messageError) throw messageError
  })

  it.each(['owner', 'admin', 'viewer'] as const)(
    '%s of the same flow sees neither it nor its messages',
    async (person) => {
      const client = people[person].client
      expect((await client.from('kb_ai_conversations').select('id').eq('id', conversationId)).data).toEqual(
        [],
      )
      expect(
        (await client.from('kb_ai_messages').select('id').eq('conversation_id', conversationId)).data,
      ).toEqual([])
    },
  )

  it.each(['owner', 'admin'] as const)('%s can neither rename, delete nor add to it', async (person) => {
    const client = people[person].client
    const renamed = await client
      .from('kb_ai_conversations')
      .update({ title: 'Mine now' })
      .eq('id', conversationId)
      .select()
    expect(renamed.data).toEqual([])
    const deleted = await client.from('kb_ai_conversations').delete().eq('id', conversationId).select()
    expect(deleted.data).toEqual([])
    const added = await client
      .from('kb_ai_messages')
      .insert({ conversation_id: conversationId, role: 'assistant', content: 'Injected' })
    expect(added.error?.code).toBe('42501')
    const stored = await backend.sql('select title from kb_ai_conversations where id = $1', [conversationId])
    expect(stored).toEqual([{ title: 'New conversation' }])
    expect(await backend.sql("select 1 from kb_ai_messages where content = 'Injected'")).toEqual([])
  })

  it('lets the owner rename it, moving updated_at, and deleting it takes its messages along', async () => {
    const client = people.member.client
    const [before] = await backend.sql<{ updated_at: string }>(
      'select updated_at::text from kb_ai_conversations where id = $1',
      [conversationId],
    )
    const renamed = await client
      .from('kb_ai_conversations')
      .update({ title: 'Velocity', updated_at: new Date().toISOString() })
      .eq('id', conversationId)
      .select('title, updated_at')
      .single()
    expect(renamed.data?.title).toBe('Velocity')
    expect(new Date(renamed.data?.updated_at as string) > new Date(before!.updated_at)).toBe(true)
    const moved = await client.from('kb_ai_conversations').update({ flow_id: null }).eq('id', conversationId)
    expect(moved.error?.code).toBe('42501')
    await client.from('kb_ai_conversations').delete().eq('id', conversationId)
    expect(
      await backend.sql('select 1 from kb_ai_messages where conversation_id = $1', [conversationId]),
    ).toEqual([])
  })
})
