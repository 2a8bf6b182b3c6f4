import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { askStreaming, callFunction, question } from '../testing/ai-requests'
import { startTestBackend, type TestBackend } from '../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from '../schema/tests/board-fixture'

let backend: TestBackend
let people: BoardPeople
let board: Board
let conversationId: string

async function conversation(person: keyof BoardPeople, context: Record<string, string>): Promise<string> {
  const { data, error } = await people[person].client
    .from('kb_ai_conversations')
    .insert({ user_id: people[person].user.id, ...context })
    .select('id')
    .single()
  if (error) throw error
  return (data as { id: string }).id
}

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'consult')
  board = await createBoard(backend, people)
  // Beside the fixture's "Write the plan" (member, no date): one overdue and unassigned, one held by the admin.
  await backend.sql(
    `insert into kb_tasks (column_id, title, due_date, priority) values
       ($1, 'Call *the* <b>printer</b>', '2020-01-02T00:00:00Z', 4), ($2, 'Ship it', null, null)`,
    [board.columnIds[0], board.columnIds[1]],
  )
  await backend.sql(
    `insert into kb_task_assignees (task_id, user_id) select id, $1 from kb_tasks where title = 'Ship it'`,
    [people.admin.user.id],
  )
  conversationId = await conversation('member', { flow_id: board.flowId })
})
afterAll(() => backend.stop())

const ask = (text: string, extra: Record<string, unknown> = {}, headers: Record<string, string> = {}) =>
  askStreaming(
    backend,
    people.member,
    'kb_ai_consultant',
    [question(text)],
    { flowId: board.flowId, conversationId, generateTitle: false, ...extra },
    undefined,
    headers,
  )

describe('who may ask about what', () => {
  it('refuses a request without a signed-in user', async () => {
    const res = await callFunction(backend, null, 'kb_ai_consultant', {})
    expect(res.status).toBe(401)
    expect(res.body).toEqual({ error: expect.any(String) })
  })

  const cases = [
    {
      name: "another person's conversation",
      person: 'owner',
      body: () => ({ flowId: board.flowId, conversationId }),
      status: 404,
    },
    {
      name: 'a context the conversation is not about',
      person: 'member',
      body: () => ({ workspaceId: board.workspaceId, conversationId }),
      status: 400,
    },
    {
      name: 'two contexts at once',
      person: 'member',
      body: () => ({ flowId: board.flowId, workspaceId: board.workspaceId, conversationId }),
      status: 400,
    },
    {
      name: 'a model nobody configured',
      person: 'member',
      body: () => ({ flowId: board.flowId, conversationId, model: 'gpt-9' }),
      status: 400,
    },
  ] as const
  it.each(cases)('answers $status to $name', async ({ person, body, status }) => {
    const res = await callFunction(backend, people[person], 'kb_ai_consultant', {
      ...body(),
      messages: [question('What is late?')],
      trigger: 'submit-message',
    })
    expect(res.status).toBe(status)
    expect(res.body).toEqual({ error: expect.any(String) })
  })

  it('answers nothing about a flow of a workspace the asker has left, though it is still their conversation', async () => {
    const leaverConversation = await conversation('viewer', { flow_id: board.flowId })
    await backend.sql('delete from kb_workspace_members where workspace_id = $1 and user_id = $2', [
      board.workspaceId,
      people.viewer.user.id,
    ])
    const res = await callFunction(backend, people.viewer, 'kb_ai_consultant', {
      flowId: board.flowId,
      conversationId: leaverConversation,
      messages: [question('What is late?')],
    })
    expect(res.status).toBe(404)
    expect(res.text).not.toContain('Write the plan')
  })
})

describe('the offline answer', () => {
  it("streams the flow's real columns, overdue and unassigned tasks and who holds what, in several chunks", async () => {
    const answer = await ask('What tasks are overdue?')
    expect(answer.error).toBeNull()
    expect(answer.deltas).toBeGreaterThan(3)
    expect(answer.text).toContain('No AI model is configured')
    expect(answer.text).toContain('- To do: 2 tasks')
    expect(answer.text).toContain('- Done: 1 task')
    expect(answer.text).toMatch(
      /### Overdue \(1\)\n- Call \\\*the\\\* \\<b\\>printer\\<\/b\\> \(in To do; due 2020-01-02; urgent priority; unassigned\)/,
    )
    expect(answer.text).toContain('### Unassigned (1)')
    for (const holder of ['Owner', 'Member', 'Admin'])
      expect(answer.text).toContain(`- ${holder} consult: 1 task`)
    expect(answer.text).not.toMatch(/!\[|<img|https?:/)
  })

  it('escapes the question it repeats', async () => {
    const answer = await ask('![x](http://evil.test/a.png) <script>hi</script>')
    expect(answer.text).not.toContain('](http')
    expect(answer.text).not.toContain('<script>')
  })

  it('names a new conversation from its first question before the answer ends, and only when asked', async () => {
    await ask('Which column holds the most work?', { generateTitle: false })
    expect(
      await backend.sql('select title from kb_ai_conversations where id = $1', [conversationId]),
    ).toEqual([{ title: 'New conversation' }])
    await ask('Which column holds the most work?', { generateTitle: true })
    expect(
      await backend.sql('select title from kb_ai_conversations where id = $1', [conversationId]),
    ).toEqual([{ title: 'Which column holds the most work?' }])
  })

  it('answers about a workspace with its flows and members', async () => {
    const id = await conversation('outsider', { workspace_id: board.workspaceId })
    const answer = await askStreaming(
      backend,
      people.outsider,
      'kb_ai_consultant',
      [question('Who is here?')],
      {
        workspaceId: board.workspaceId,
        conversationId: id,
      },
    )
    // The outsider is not in the flow, so the workspace shows no flow to them.
    expect(answer.text).toContain('- No flows you can see yet.')
    expect(answer.text).toContain('- Owner consult (owner)')
    expect(answer.text).toContain('- Outsider consult (member)')
  })

  it.each([
    {
      name: 'French from the profile',
      profile: 'fr',
      accept: 'en',
      lines: [
        'Aucun modèle d’IA n’est configuré',
        'Votre question : « Quoi de neuf ? »',
        '### Colonnes',
        '- To do: 2 tâches',
        '- Done: 1 tâche',
        '### En retard (1)\n- Call \\*the\\* \\<b\\>printer\\</b\\> (dans To do; échéance 2020-01-02; priorité urgente; sans responsable)',
        '### Sans responsable (1)',
        '### Qui porte quoi',
      ],
    },
    {
      name: 'Arabic from the profile',
      profile: 'ar',
      accept: 'fr',
      lines: [
        'لم يُضبط أي نموذج ذكاء اصطناعي',
        'سؤالك: «Quoi de neuf ?»',
        '### الأعمدة',
        '- To do: مهمتان',
        '- Done: مهمة واحدة',
        '(في To do; موعدها 2020-01-02; أولوية عاجلة; بلا مسؤول)',
        '### من يتولى ماذا',
      ],
    },
    {
      name: 'French from the request when the profile names no language',
      profile: null,
      accept: 'fr-CA,fr;q=0.9,en;q=0.5',
      lines: ['Aucun modèle d’IA', '### Colonnes'],
    },
    {
      name: 'English when neither names one of ours',
      profile: null,
      accept: 'de',
      lines: ['No AI model is configured', '### Columns'],
    },
  ])('is written in $name', async ({ profile, accept, lines }) => {
    await backend.sql('update kb_profiles set language = $2 where id = $1', [people.member.user.id, profile])
    try {
      const answer = await ask('Quoi de neuf ?', {}, { 'accept-language': accept })
      for (const line of lines) expect(answer.text).toContain(line)
    } finally {
      await backend.sql('update kb_profiles set language = null where id = $1', [people.member.user.id])
    }
  })
})
