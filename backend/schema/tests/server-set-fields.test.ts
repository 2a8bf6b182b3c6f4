import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People, type Team } from '../../testing/people'

// A client may send the identity and server-set fields the server would write itself: the caller
// as creator or adder, any public address (replaced by the server's). Another person's name is refused.
let backend: TestBackend
let people: People
let team: Team

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'server-set')
  team = await createTeam(backend, people)
})
afterAll(async () => backend?.stop())

let n = 0
const groupRow = (created_by: string) => {
  n += 1
  return { workspace_id: team.id, name: `Group ${n}`, created_by }
}

describe('fields the server sets, sent by the client', () => {
  test.each([
    { who: 'the caller', name: () => people.owner.user.id, accepted: true },
    { who: 'someone else', name: () => people.admin.user.id, accepted: false },
  ])('a group naming $who as creator is accepted: $accepted', async ({ name, accepted }) => {
    const { data, error } = await people.owner.client
      .from('kb_groups')
      .insert(groupRow(name()))
      .select()
      .maybeSingle()
    if (accepted) expect(data).toMatchObject({ created_by: people.owner.user.id })
    else expect(error?.code).toBe('42501')
  })

  test.each([
    { who: 'the caller', name: () => people.owner.user.id, accepted: true },
    { who: 'someone else', name: () => people.admin.user.id, accepted: false },
  ])('a group member naming $who as adder is accepted: $accepted', async ({ name, accepted }) => {
    const [group] = await backend.sql<{ id: string }>(
      `insert into kb_groups (workspace_id, name) values ($1, 'Adders') returning id`,
      [team.id],
    )
    const { data, error } = await people.owner.client
      .from('kb_group_members')
      .insert({ group_id: group?.id, user_id: people.member.user.id, added_by: name() })
      .select()
    if (accepted) expect(data).toMatchObject([{ added_by: people.owner.user.id }])
    else expect(error?.code).toBe('42501')
  })

  test("an attachment's public address is the server's, whatever the client sent", async () => {
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('files', $1, $2) returning id`,
      [team.id, people.owner.user.id],
    )
    const { data: message } = await people.owner.client
      .from('kb_messages')
      .insert({ channel_id: channel?.id, content: '', user_id: people.owner.user.id })
      .select('id')
      .single()
    const path = `${channel?.id}/${message?.id}/image_1_abc.webp`
    const upload = await people.owner.client.storage
      .from('message-attachments')
      .upload(path, new Blob([new Uint8Array([1, 2, 3])], { type: 'image/webp' }), {
        contentType: 'image/webp',
      })
    expect(upload.error).toBeNull()
    const { data, error } = await people.owner.client
      .from('kb_message_attachments')
      .insert({
        message_id: message?.id,
        storage_path: path,
        public_url: 'https://tracker.example/p.gif',
        file_name: 'image_1_abc.webp',
        file_type: 'image/webp',
        file_size: 3,
        transcript: null,
      })
      .select('public_url')
      .single()
    expect(error).toBeNull()
    expect(data?.public_url).toBe(`${backend.url}/storage/v1/object/public/message-attachments/${path}`)
  })
})
