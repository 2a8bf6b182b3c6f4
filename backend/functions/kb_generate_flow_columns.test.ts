import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { callFunction } from '../testing/ai-requests'
import { startFakeModelService, type FakeModelService } from '../testing/fake-model-service'
import { startTestBackend, type SignedInUser, type TestBackend } from '../testing/index'
import { descriptionLanguage, parseColumnNames, suggestColumns } from './ai/column-suggestions'

describe('offline column suggestions', () => {
  const cases = [
    {
      description:
        'We handle customer support tickets. Tickets come in, get triaged, assigned to team members, worked on, and then closed.',
      columns: ['Inbox', 'Triage', 'Planned', 'In Progress', 'Done'],
    },
    {
      description: 'Writers draft articles, editors review them, then we publish',
      columns: ['Design', 'Review', 'Shipped'],
    },
    { description: 'Bakery orders', columns: ['To Do', 'In Progress', 'Done'] },
    {
      description: 'Ideas land in the backlog and are finished eventually',
      columns: ['Backlog', 'In Progress', 'Done'],
    },
    {
      description:
        'Requests come in, we triage, plan, design, build, wait on the client, review, test, ship, invoice and close',
      columns: ['Inbox', 'Triage', 'Planned', 'Design', 'In Progress', 'Waiting', 'Done'],
    },
  ]
  it.each(cases)('$description → $columns', ({ description, columns }) => {
    expect(suggestColumns(description)).toEqual(columns)
  })

  it.each([
    {
      description: 'Les demandes arrivent, nous les trions, puis le travail commence et on livre au client',
      reader: 'en' as const,
      language: 'fr',
      columns: ['Entrées', 'Tri', 'En cours', 'Livré'],
    },
    {
      description: 'تصل الطلبات ثم نراجعها ونرسلها إلى العميل',
      reader: 'fr' as const,
      language: 'ar',
      columns: ['الوارد', 'المراجعة', 'تم التسليم'],
    },
    {
      description: 'Tickets come in and we close them',
      reader: 'fr' as const,
      language: 'en',
      columns: ['Inbox', 'In Progress', 'Done'],
    },
    {
      description: 'Commandes boulangerie',
      reader: 'fr' as const,
      language: 'fr',
      columns: ['À faire', 'En cours', 'Terminé'],
    },
    {
      description: 'Bakery orders',
      reader: 'ar' as const,
      language: 'en',
      columns: ['To Do', 'In Progress', 'Done'],
    },
  ])(
    'a description in $language under the $reader interface → $columns',
    ({ description, reader, language, columns }) => {
      const found = descriptionLanguage(description, reader)
      expect(found).toBe(language)
      expect(suggestColumns(description, found)).toEqual(columns)
    },
  )

  it.each([
    ['["Lead", "Call", "Won"]', ['Lead', 'Call', 'Won']],
    ['Here you go:\n1. Lead\n2. Call\n3. Won', ['Lead', 'Call', 'Won']],
    ['["One", "Two"]', null],
    [`["${'x'.repeat(51)}", "A", "B", "C"]`, ['A', 'B', 'C']],
  ])('reads a model reply %j as %j', (reply, names) => {
    expect(parseColumnNames(reply)).toEqual(names)
  })
})

describe('kb_generate_flow_columns', () => {
  let fake: FakeModelService
  let offline: TestBackend
  let online: TestBackend
  let offlineUser: SignedInUser
  let onlineUser: SignedInUser
  beforeAll(async () => {
    fake = await startFakeModelService()
    ;[offline, online] = await Promise.all([
      startTestBackend(),
      startTestBackend({
        env: { TARMELO_AI_URL: fake.url, TARMELO_AI_KEY: 'k-1', TARMELO_AI_MODEL: 'fake-model' },
      }),
    ])
    ;[offlineUser, onlineUser] = await Promise.all([
      offline.createUser({ email: 'cols-off@example.test', password: 'cols-password-1' }),
      online.createUser({ email: 'cols-on@example.test', password: 'cols-password-1' }),
    ])
  })
  afterAll(async () => {
    await Promise.all([offline.stop(), online.stop(), fake.stop()])
  })

  it('refuses a caller who is not signed in and a description under 10 characters', async () => {
    expect(
      (await callFunction(offline, null, 'kb_generate_flow_columns', { description: 'Long enough text' }))
        .status,
    ).toBe(401)
    const short = await callFunction(offline, offlineUser, 'kb_generate_flow_columns', {
      description: '  123456789  ',
    })
    expect(short).toMatchObject({
      status: 400,
      body: { error: 'Describe the workflow in at least 10 characters' },
    })
  })

  it('answers the offline suggestions as { columns }', async () => {
    const res = await callFunction(offline, offlineUser, 'kb_generate_flow_columns', {
      description: 'Bakery orders',
      flowName: 'Bakery',
    })
    expect(res).toMatchObject({ status: 200, body: { columns: ['To Do', 'In Progress', 'Done'] } })
  })

  it('asks a configured service and answers its names, or a short error when they are unusable', async () => {
    fake.behaviour = { kind: 'answer', texts: ['["Lead", "Call", "Won"]'] }
    const body = { description: 'We sell bikes to shops', flowName: 'Sales' }
    expect(await callFunction(online, onlineUser, 'kb_generate_flow_columns', body)).toMatchObject({
      status: 200,
      body: { columns: ['Lead', 'Call', 'Won'] },
    })
    expect(fake.requests.at(-1)?.body.messages.at(-1)?.content).toContain('We sell bikes to shops')
    fake.behaviour = { kind: 'answer', texts: ['Sorry, no.'] }
    expect(await callFunction(online, onlineUser, 'kb_generate_flow_columns', body)).toMatchObject({
      status: 502,
      body: { error: 'The AI service did not suggest usable columns' },
    })
  })
})
