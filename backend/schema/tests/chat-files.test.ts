import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { sweepChatLeftovers } from '../../src/storage/chat-leftovers'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People } from '../../testing/people'

// Ada writes in an open channel of her team, which Bea reads.
let backend: TestBackend
let people: People
let ada: SignedInUser
let bea: SignedInUser
let channelId: string

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'chat-files')
  const team = await createTeam(backend, people)
  ada = people.owner
  bea = people.member
  const [channel] = await backend.sql<{ id: string }>(
    `insert into kb_channels (name, workspace_id, created_by) values ('pictures', $1, $2) returning id`,
    [team.id, ada.user.id],
  )
  channelId = channel?.id ?? ''
})
afterAll(() => backend?.stop())

const webp = () => new Blob([new Uint8Array([0x52, 0x49, 0x46, 0x46, 1, 2, 3])], { type: 'image/webp' })

async function post(content: string): Promise<string> {
  const { data, error } = await ada.client
    .from('kb_messages')
    .insert({ channel_id: channelId, content, user_id: ada.user.id })
    .select('id')
    .single()
  if (error) throw error
  return (data as { id: string }).id
}

/** Stores a picture under the message and records it, as the composer does; answers what held. */
async function attach(messageId: string) {
  const fileName = `image_${messageId.slice(0, 8)}_${Math.random().toString(36).slice(2, 8)}.webp`
  const path = `${channelId}/${messageId}/${fileName}`
  const bucket = ada.client.storage.from('message-attachments')
  const upload = await bucket.upload(path, webp(), { contentType: 'image/webp', cacheControl: '31536000' })
  if (upload.error) return { path, stored: false, recorded: false }
  const { error } = await ada.client.from('kb_message_attachments').insert({
    message_id: messageId,
    storage_path: path,
    file_name: fileName,
    file_type: 'image/webp',
    file_size: 7,
  })
  if (error) await bucket.remove([path])
  return { path, stored: true, recorded: !error }
}

const served = async (path: string) =>
  (await fetch(`${backend.url}/storage/v1/object/public/message-attachments/${path}`)).status

/** Files of the bucket whose message is gone or deleted. */
const orphans = async () =>
  (
    await backend.sql<{ name: string }>(
      `select o.name from storage.objects o
       where o.bucket_id = 'message-attachments'
         and not exists (select 1 from kb_messages m where m.id::text = split_part(o.name, '/', 2) and m.deleted_at is null)`,
    )
  ).map((r) => r.name)

describe('deleting a message', () => {
  test('clears its text and transcripts, and its files are read and served no more', async () => {
    const messageId = await post('the launch code is 1234')
    const { path, recorded } = await attach(messageId)
    expect(recorded).toBe(true)
    await backend.sql(`update kb_message_attachments set transcript = 'say 1234' where message_id = $1`, [
      messageId,
    ])
    expect(await served(path)).toBe(200)

    const { data, error } = await ada.client
      .from('kb_messages')
      .update({ deleted_at: new Date().toISOString() })
      .eq('id', messageId)
      .select('content, deleted_at')
      .single()
    expect(error).toBeNull()
    expect(data).toMatchObject({ content: '' })

    const read = await bea.client
      .from('kb_messages')
      .select('content, deleted_at')
      .eq('id', messageId)
      .single()
    expect(read.data?.content).toBe('')
    expect(read.data?.deleted_at).not.toBeNull()
    const attachments = await bea.client
      .from('kb_message_attachments')
      .select('id')
      .eq('message_id', messageId)
    expect(attachments.data).toEqual([])
    const stored = await backend.sql('select transcript from kb_message_attachments where message_id = $1', [
      messageId,
    ])
    expect(stored).toEqual([{ transcript: null }])
    expect(await served(path)).toBe(404)
  })
})

describe('taking back an empty message while its picture is stored', () => {
  // The take-back's own steps, with the upload let in between them: the message is locked and its
  // stored files removed, then the upload runs (for up to a second), then the message goes.
  test('the take-back and the attachment never both succeed, and no file outlives its message', async () => {
    const messageId = await post('')
    let attached: ReturnType<typeof attach> | undefined
    // One transaction, committed when the block ends.
    await backend.ctx.db.asOwner(async (client) => {
      await client.query('select 1 from kb_messages where id = $1 for update', [messageId])
      await client.query(
        `select storage.remove_objects('message-attachments', array(
           select name from storage.objects where bucket_id = 'message-attachments' and name like $1 || '/%'))`,
        [`${channelId}/${messageId}`],
      )
      attached = attach(messageId)
      await Promise.race([attached, new Promise((r) => setTimeout(r, 1000))])
      await client.query('delete from kb_messages where id = $1', [messageId])
    })
    expect(await attached).toMatchObject({ recorded: false })
    expect(await orphans()).toEqual([])
  })
})

describe('the backend sweeps what the app left behind', () => {
  test('old empty messages without pictures or replies are taken back, and files without a live message go', async () => {
    const age = (id: string, minutes: number) =>
      backend.sql(`update kb_messages set created_at = now() - $2 * interval '1 minute' where id = $1`, [
        id,
        minutes,
      ])
    const abandoned = await post('')
    const recent = await post('')
    const answered = await post('')
    const written = await post('hello')
    const pictured = await post('')
    await bea.client.from('kb_messages').insert({
      channel_id: channelId,
      content: 'what was it?',
      user_id: bea.user.id,
      parent_message_id: answered,
    })
    const picture = await attach(pictured)
    expect(picture.recorded).toBe(true)
    await Promise.all([abandoned, answered, written, pictured].map((id) => age(id, 31)))
    await age(recent, 5)
    // Files left by uploads whose message went anyway: one gone, one deleted.
    const deleted = await post('bye')
    await backend.sql('update kb_messages set deleted_at = now() where id = $1', [deleted])
    await backend.sql(
      `insert into storage.objects (bucket_id, name, metadata)
       select 'message-attachments', $1 || '/' || m || '/image_1_a.webp', '{"size": 7, "mimetype": "image/webp"}'
       from unnest($2::text[]) m`,
      [channelId, ['00000000-0000-4000-8000-000000000009', deleted]],
    )

    expect(await sweepChatLeftovers(backend.ctx.db)).toEqual({ messages: 1, files: 2 })
    const kept = await backend.sql<{ id: string }>('select id from kb_messages where channel_id = $1', [
      channelId,
    ])
    const ids = new Set(kept.map((r) => r.id))
    expect([abandoned, recent, answered, written, pictured].map((id) => ids.has(id))).toEqual([
      false,
      true,
      true,
      true,
      true,
    ])
    expect(await orphans()).toEqual([])
    expect(await served(picture.path)).toBe(200)
    expect(await sweepChatLeftovers(backend.ctx.db)).toEqual({ messages: 0, files: 0 })
  })
})
