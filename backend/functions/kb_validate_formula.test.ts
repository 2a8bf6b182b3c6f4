import { FunctionsHttpError, type SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../testing/index'
import { createPeople, createTeam, type People, type Team } from '../testing/people'

let backend: TestBackend
let people: People
let team: Team
let groupId: string

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'formula')
  team = await createTeam(backend, people)
  const [group] = await backend.sql<{ id: string }>(
    `insert into kb_groups (workspace_id, name, created_by) values ($1, 'Design', $2) returning id`,
    [team.id, people.owner.user.id],
  )
  groupId = group?.id ?? ''
})
afterAll(async () => backend?.stop())

async function call(
  client: SupabaseClient,
  body: Record<string, unknown>,
): Promise<{ status: number; body: Record<string, unknown> }> {
  const { data, error } = await client.functions.invoke('kb_validate_formula', { body })
  if (!error) return { status: 200, body: data as Record<string, unknown> }
  const res = (error as FunctionsHttpError).context as Response
  return { status: res.status, body: (await res.json()) as Record<string, unknown> }
}

describe('validate', () => {
  it('answers the parsed rule and warns of ids the workspace does not know', async () => {
    const stranger = '7d9e3f40-5162-4c7d-ae8f-90a1b2c3d4e5'
    const formula = `IF(priority >= high) THEN /assign(${people.member.user.id}) /group(${groupId}) /owner(${stranger})`
    const { status, body } = await call(people.admin.client, {
      action: 'validate',
      formula,
      workspaceId: team.id,
    })
    expect(status).toBe(200)
    expect(body).toMatchObject({
      valid: true,
      errors: [],
      warnings: [{ message: `No member of this workspace has the id ${stranger}` }],
      parsedCondition: { when: { kind: 'compare', field: 'priority', operator: '>=', value: 3 } },
      parsedActions: [
        { type: 'assign_user', config: { user_id: people.member.user.id } },
        { type: 'assign_group', config: { group_id: groupId } },
        { type: 'set_owner', config: { user_id: stranger } },
      ],
    })
  })

  it.each([
    ['SQL text', "IF(priority = 1 OR '1'='1') THEN /priority(4)", /Unexpected character "'"/],
    ['an unknown field', 'IF(title = secret) THEN /priority(4)', /Unknown field "title"/],
    ['a megabyte of text', '/priority(4) '.repeat(80_000), /at most 2000 characters/],
  ])('refuses %s as invalid', async (_name, formula, message) => {
    const { status, body } = await call(people.member.client, { action: 'validate', formula })
    expect(status).toBe(200)
    expect(body).toMatchObject({ valid: false, parsedCondition: null, parsedActions: [] })
    expect((body.errors as { message: string }[])[0]?.message).toMatch(message)
  })
})

describe('prettify', () => {
  it('lays the formula out, or fails with the faults and their lines', async () => {
    expect(
      await call(people.member.client, { action: 'prettify', formula: 'if(priority>=3)then /due(1)' }),
    ).toEqual({
      status: 200,
      body: { formatted: 'IF(priority >= 3) THEN /due(+1d)' },
    })
    expect(
      await call(people.member.client, { action: 'prettify', formula: 'IF(priority >= 3) THEN\n/due(soon)' }),
    ).toEqual({
      status: 400,
      body: { error: 'Line 2: "soon" is not a due offset' },
    })
  })
})

describe('generate', () => {
  it('resolves the names of the workspace it is told', async () => {
    const { body } = await call(people.member.client, {
      action: 'generate',
      naturalLanguage: `When priority is urgent, assign to ${people.admin.user.user_metadata.full_name} and assign to the Design group`,
      workspaceId: team.id,
    })
    expect(body).toEqual({
      formula: `IF(/priority(4)) THEN /assign(${people.admin.user.id}) /group(${groupId})`,
    })
  })

  it('finds no names for someone outside the workspace and says so', async () => {
    const { status, body } = await call(people.outsider.client, {
      action: 'generate',
      naturalLanguage: 'assign to the Design group',
      workspaceId: team.id,
    })
    expect(status).toBe(200)
    expect(body.error).toMatch(/could not turn "the design group" into a formula/)
  })
})

describe('requests it refuses', () => {
  it.each([
    [
      'a signed-out caller',
      () => backend.client(),
      { action: 'validate', formula: '/priority(1)' },
      401,
      /Sign in/,
    ],
    [
      'an unknown action',
      () => people.member.client,
      { action: 'run', formula: '/priority(1)' },
      400,
      /action must be/,
    ],
    [
      'a formula that is not text',
      () => people.member.client,
      { action: 'validate', formula: 42 },
      400,
      /formula must be text/,
    ],
    [
      'generate without a workspace',
      () => people.member.client,
      { action: 'generate', naturalLanguage: 'x' },
      400,
      /needs the workspaceId/,
    ],
    [
      'a workspace that is no id',
      () => people.member.client,
      { action: 'validate', formula: 'x', workspaceId: "'; --" },
      400,
      /workspace id/,
    ],
  ])('%s', async (_name, client, body, status, message) => {
    const answer = await call(client(), body)
    expect(answer.status).toBe(status)
    expect(answer.body.error).toMatch(message)
  })
})
