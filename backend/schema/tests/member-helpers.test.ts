import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'

let backend: TestBackend
let people: People
let team: Team
let channelId: string
let flowId: string

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'helpers')
  team = await createTeam(backend, people)
  // Made through the app's own insert: the creator reads the new channel back before it has members.
  const { data, error } = await people.owner.client
    .from('kb_channels')
    .insert({ name: 'board', workspace_id: team.id, is_private: true, created_by: people.owner.user.id })
    .select()
    .single()
  expect(error).toBeNull()
  channelId = (data as { id: string }).id
  const flow = await people.owner.client
    .from('kb_flows')
    .insert({ workspace_id: team.id, name: 'Launch', icon: 'Rocket01Icon', created_by: people.owner.user.id })
    .select()
    .single()
  expect(flow.error).toBeNull()
  flowId = (flow.data as { id: string }).id
  await backend.sql('insert into kb_channel_members (channel_id, user_id) values ($1, $2)', [
    channelId,
    people.owner.user.id,
  ])
})
afterAll(() => backend?.stop())

describe('membership helpers of the row rules', () => {
  it.each([
    { who: 'owner', workspace: true, channel: true, flow: true },
    { who: 'member', workspace: true, channel: false, flow: false },
    { who: 'outsider', workspace: false, channel: false, flow: false },
  ] as const)('tell $who only about their own workspaces, channels and flows', async (expected) => {
    const { client } = people[expected.who]
    const answers = await Promise.all([
      client.rpc('kb_workspace_has_members', { ws: team.id }),
      client.rpc('kb_channel_has_members', { ch: channelId }),
      client.rpc('kb_flow_has_members', { p_flow_id: flowId }),
    ])
    const [workspace, channel, flow] = answers.map(({ data, error }) => error ?? data)
    expect({ who: expected.who, workspace, channel, flow }).toEqual(expected)
  })
})
