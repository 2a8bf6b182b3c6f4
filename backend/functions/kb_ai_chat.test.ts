import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { askStreaming, callFunction, question } from '../testing/ai-requests'
import { startFakeModelService, type FakeModelService } from '../testing/fake-model-service'
import { startTestBackend, type TestBackend } from '../testing/index'
import { createBoard, createBoardPeople, type BoardPeople } from '../schema/tests/board-fixture'

const KEY = 'sk-test-secret-0123456789'

describe('without a model service', () => {
  let backend: TestBackend
  let people: BoardPeople
  beforeAll(async () => {
    backend = await startTestBackend()
    people = await createBoardPeople(backend, 'chatoff')
    await createBoard(backend, people)
  })
  afterAll(() => backend.stop())

  it('accepts only the configured model names', async () => {
    const res = await callFunction(backend, people.member, 'kb_ai_chat', {
      model: 'gpt-4o',
      messages: [question('Hi there')],
    })
    expect(res).toMatchObject({ status: 400, body: { error: 'The model "gpt-4o" is not available' } })
  })

  it('answers from the tasks the question names, as the asker may see them', async () => {
    const ask = (person: keyof BoardPeople) =>
      askStreaming(backend, people[person], 'kb_ai_chat', [question('When is the plan due?')], {
        model: 'deepseek-chat',
      })
    const member = await ask('member')
    expect(member.text).toContain('No AI model is configured')
    expect(member.text).toContain('- Write the plan (in To do of Launch plan; ')
    expect(member.deltas).toBeGreaterThan(3)
    const stranger = await ask('stranger')
    expect(stranger.text).not.toContain('Write the plan')
    expect(stranger.text).toContain('Nothing you can see matches the words of your question.')
  })

  it('answers in the language the asker reads the app in', async () => {
    await backend.sql("update kb_profiles set language = 'ar' where id = $1", [people.member.user.id])
    const answer = await askStreaming(backend, people.member, 'kb_ai_chat', [question('plan')], {
      model: 'deepseek-chat',
    })
    expect(answer.text).toContain('لم يُضبط أي نموذج ذكاء اصطناعي')
    expect(answer.text).toContain('### المهام المذكورة في سؤالك\n- Write the plan (في To do من Launch plan; ')
  })
})

describe('with a model service', () => {
  let fake: FakeModelService
  let backend: TestBackend
  let people: BoardPeople
  const logged: string[] = []
  beforeAll(async () => {
    fake = await startFakeModelService()
    backend = await startTestBackend({
      env: {
        TARMELO_AI_URL: fake.url,
        TARMELO_AI_KEY: KEY,
        TARMELO_AI_MODEL: 'fake-model',
        TARMELO_AI_TIME_LIMIT_MS: '1500',
      },
    })
    people = await createBoardPeople(backend, 'chaton')
    await createBoard(backend, people)
    for (const level of ['log', 'info', 'warn', 'error', 'debug'] as const) {
      vi.spyOn(console, level).mockImplementation((...args: unknown[]) => {
        logged.push(
          args.map((a) => (a instanceof Error ? `${a.message} ${a.stack}` : JSON.stringify(a))).join(' '),
        )
      })
    }
  })
  afterEach(() => {
    fake.requests.length = 0
  })
  afterAll(async () => {
    vi.restoreAllMocks()
    await backend.stop()
    await fake.stop()
  })

  const ask = (signal?: AbortSignal) =>
    askStreaming(
      backend,
      people.member,
      'kb_ai_chat',
      [question('Summarise the plan')],
      { model: 'deepseek-chat' },
      signal,
    )

  it("streams the service's answer, asking its mapped model with the key as a bearer token and the named data", async () => {
    fake.behaviour = { kind: 'answer', texts: ['The plan ', 'is on ', 'track.'] }
    const answer = await ask()
    expect(answer).toEqual({ text: 'The plan is on track.', error: null, deltas: 3 })
    const [request] = fake.requests
    expect(request?.authorization).toBe(`Bearer ${KEY}`)
    expect(request?.body.model).toBe('fake-model')
    expect(request?.body.stream).toBe(true)
    expect(request?.body.messages.at(-1)).toEqual({ role: 'user', content: 'Summarise the plan' })
    expect(request?.body.messages[0]?.content).toContain('Write the plan')
  })

  it('reduces a failure of the service to its status, keeping its text and the key out of the answer and the log', async () => {
    fake.behaviour = { kind: 'fail', status: 500 }
    const answer = await ask()
    expect(answer.error).toBe('The AI service failed (status 500)')
    expect(logged.join('\n')).toContain('answered 500')
    expect(logged.join('\n')).not.toContain(KEY)
  })

  it('gives up on a service that stops sending, within the time limit', async () => {
    fake.behaviour = { kind: 'hang', first: 'Thinking' }
    const answer = await ask()
    expect(answer.text).toBe('Thinking')
    expect(answer.error).toBe('The AI service took too long to answer')
    await expect.poll(() => fake.cancelled).toBeGreaterThanOrEqual(1)
  })

  it('cancels the request upstream when the answer is stopped', async () => {
    fake.behaviour = { kind: 'hang', first: 'Partial' }
    const before = fake.cancelled
    const controller = new AbortController()
    const answer = ask(controller.signal).catch((err: Error) => err.name)
    await expect.poll(() => fake.requests.length).toBe(1)
    controller.abort()
    await answer
    // Well inside the time limit, so only the stop can have ended it.
    await expect.poll(() => fake.cancelled, { timeout: 1000 }).toBe(before + 1)
  })

  it('never sends the key to the page', async () => {
    fake.behaviour = { kind: 'answer', texts: ['ok'] }
    const res = await callFunction(backend, people.member, 'kb_ai_chat', { messages: [question('Say ok')] })
    expect(res.status).toBe(200)
    expect(res.text).not.toContain(KEY)
    expect(logged.join('\n')).not.toContain(KEY)
  })
})
