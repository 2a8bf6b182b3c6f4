import { execFileSync } from 'node:child_process'
import { createServer, type Server } from 'node:http'
import type { AddressInfo } from 'node:net'
import { FunctionsHttpError, type SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../testing/index'
import { createPeople, createTeam, type People } from '../testing/people'

/** A WAV of silence: 8 kHz, 8 bits, one channel. */
function silence(seconds: number): Uint8Array {
  const data = Math.round(seconds * 8000)
  const wav = Buffer.alloc(44 + data, 0x80)
  wav.write('RIFF', 0)
  wav.writeUInt32LE(36 + data, 4)
  wav.write('WAVEfmt ', 8)
  wav.writeUInt32LE(16, 16)
  wav.writeUInt16LE(1, 20)
  wav.writeUInt16LE(1, 22)
  wav.writeUInt32LE(8000, 24)
  wav.writeUInt32LE(8000, 28)
  wav.writeUInt16LE(1, 32)
  wav.writeUInt16LE(8, 34)
  wav.write('data', 36)
  wav.writeUInt32LE(data, 40)
  return wav
}

const spoken = (text: string) =>
  new Uint8Array(execFileSync('espeak-ng', ['-v', 'en-us', '-s', '120', '--stdout', text]))

async function transcribe(client: SupabaseClient, fields: Record<string, string | Blob>) {
  const form = new FormData()
  for (const [name, value] of Object.entries(fields)) {
    if (typeof value === 'string') form.append(name, value)
    else form.append(name, value, name === 'audio' ? 'recording.webm' : 'file')
  }
  const { data, error } = await client.functions.invoke('kb_transcribe', { body: form })
  if (!error) return { status: 200, body: data as unknown }
  const res = (error as FunctionsHttpError).context as Response
  return { status: res.status, body: (await res.json()) as unknown }
}

async function voiceMessage(
  backend: TestBackend,
  author: SignedInUser,
  channelId: string,
  audio: Uint8Array,
) {
  const { data: message, error } = await author.client
    .from('kb_messages')
    .insert({ channel_id: channelId, content: '', user_id: author.user.id })
    .select('id')
    .single()
  if (error) throw error
  const messageId = (message as { id: string }).id
  const fileName = `voice-${Date.now()}-${Math.random().toString(36).slice(2, 8)}.wav`
  const path = `${channelId}/${messageId}/${fileName}`
  const upload = await author.client.storage
    .from('message-attachments')
    .upload(path, audio, { contentType: 'audio/wav', cacheControl: '31536000' })
  if (upload.error) throw upload.error
  const { data, error: insertError } = await author.client
    .from('kb_message_attachments')
    .insert({
      message_id: messageId,
      storage_path: path,
      file_name: fileName,
      file_type: 'audio/wav',
      file_size: audio.byteLength,
      width: 1000,
      height: 20,
      transcript: 'words nobody said',
    })
    .select('id, transcript')
    .single()
  if (insertError) throw insertError
  return data as { id: string; transcript: string | null }
}

// The recogniser runs at the lowest priority, so on a busy machine it gets the time it needs.
describe('kb_transcribe', { timeout: 180_000 }, () => {
  let backend: TestBackend
  let people: People
  let channelId: string

  beforeAll(async () => {
    backend = await startTestBackend()
    people = await createPeople(backend, 'transcribe')
    const team = await createTeam(backend, people)
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('voices', $1, $2) returning id`,
      [team.id, people.owner.user.id],
    )
    channelId = channel!.id
  })
  afterAll(() => backend?.stop())

  it('dictates offline: the recording in, its words out, nothing kept', async () => {
    const before = await backend.sql('select count(*)::int as n from kb_message_attachments')
    const answer = await transcribe(people.member.client, { audio: new Blob([spoken('hello world')]) })
    expect(answer.status).toBe(200)
    expect(answer.body).toEqual({ text: 'hello world' })
    expect(await backend.sql('select count(*)::int as n from kb_message_attachments')).toEqual(before)
  })

  it('transcribes a stored voice message once, for every reader, ignoring bytes sent with the request', async () => {
    const attachment = await voiceMessage(backend, people.owner, channelId, silence(1))
    // The author's own text in the insert is not kept.
    expect(attachment.transcript).toBeNull()
    await backend.sql(`update kb_message_attachments set transcript = 'first words' where id = $1`, [
      attachment.id,
    ])
    const answer = await transcribe(people.member.client, {
      attachmentId: attachment.id,
      audio: new Blob([spoken('something else entirely')]),
    })
    expect(answer).toEqual({ status: 200, body: { text: 'first words' } })

    const fresh = await voiceMessage(backend, people.owner, channelId, spoken('hello world'))
    const made = await transcribe(people.admin.client, { attachmentId: fresh.id })
    expect(made.status).toBe(200)
    const text = (made.body as { text: string }).text
    expect(text).toMatch(/\w/)
    const [row] = await backend.sql('select transcript from kb_message_attachments where id = $1', [fresh.id])
    expect(row).toEqual({ transcript: text })
  })

  it.each([
    ['an outsider of the channel', 'outsider', 'real', 404, 'Voice message not found'],
    ['a forged attachment id', 'member', 'forged', 404, 'Voice message not found'],
    ['an id that is not one', 'member', 'not-a-uuid', 400, "attachmentId must be a voice message's id"],
  ] as const)('refuses %s', async (_name, who, id, status, error) => {
    const attachment = await voiceMessage(backend, people.owner, channelId, silence(1))
    const attachmentId =
      id === 'real' ? attachment.id : id === 'forged' ? '00000000-0000-4000-8000-000000000000' : id
    const answer = await transcribe(people[who].client, { attachmentId, audio: new Blob([silence(1)]) })
    expect(answer).toEqual({ status, body: { error } })
    const [row] = await backend.sql('select transcript from kb_message_attachments where id = $1', [
      attachment.id,
    ])
    expect(row).toEqual({ transcript: null })
  })

  it.each<[string, () => Blob | string, number, string]>([
    ['longer than five minutes', () => new Blob([silence(301)]), 413, 'Audio too long (max 5 minutes)'],
    [
      'not audio at all',
      () => new Blob([new TextEncoder().encode('plain words')]),
      400,
      'The audio could not be decoded',
    ],
    ['missing', () => 'a text, not a file', 400, 'The form needs the recording as "audio"'],
  ])('refuses a recording %s', async (_name, audio, status, error) => {
    const answer = await transcribe(people.member.client, { audio: audio() })
    expect(answer).toEqual({ status, body: { error } })
  })

  it('does not let a reader or the author write a transcript', async () => {
    const attachment = await voiceMessage(backend, people.owner, channelId, silence(1))
    for (const person of [people.owner, people.member]) {
      const { error } = await person.client
        .from('kb_message_attachments')
        .update({ transcript: 'words nobody said' })
        .eq('id', attachment.id)
      expect(error).toMatchObject({ code: '42501' })
    }
    const [row] = await backend.sql('select transcript from kb_message_attachments where id = $1', [
      attachment.id,
    ])
    expect(row).toEqual({ transcript: null })
  })
})

describe('kb_transcribe with a speech-to-text service', () => {
  const KEY = 'sk-test-secret-key-0123456789'
  let service: Server
  const received: { auth: string | undefined; body: string }[] = []
  let answer: { status: number; body: unknown } = { status: 200, body: { text: ' hello world ' } }
  let backend: TestBackend
  let ada: SignedInUser
  const logged: string[] = []
  const originalError = console.error

  beforeAll(async () => {
    service = createServer((req, res) => {
      const chunks: Buffer[] = []
      req.on('data', (c: Buffer) => chunks.push(c))
      req.on('end', () => {
        if (req.method !== 'POST' || req.url !== '/v1/audio/transcriptions') {
          res.writeHead(404).end()
          return
        }
        received.push({ auth: req.headers.authorization, body: Buffer.concat(chunks).toString('latin1') })
        res.writeHead(answer.status, { 'content-type': 'application/json' }).end(JSON.stringify(answer.body))
      })
    })
    await new Promise<void>((resolve) => service.listen(0, '127.0.0.1', resolve))
    const { port } = service.address() as AddressInfo
    backend = await startTestBackend({
      env: {
        TARMELO_SPEECH_TO_TEXT_URL: `http://127.0.0.1:${port}/v1/`,
        TARMELO_SPEECH_TO_TEXT_KEY: KEY,
        TARMELO_SPEECH_TO_TEXT_MODEL: 'tiny-model',
      },
    })
    ada = await backend.createUser({ email: 'ada-stt@example.test', password: 'secret-123' })
    console.error = (...args: unknown[]) => {
      logged.push(args.map(String).join(' '))
    }
  })
  afterAll(async () => {
    console.error = originalError
    await backend?.stop()
    await new Promise((resolve) => service?.close(resolve))
  })

  it("sends the recording with the key and model, and answers the service's text", async () => {
    const result = await transcribe(ada.client, { audio: new Blob([silence(1)], { type: 'audio/webm' }) })
    expect(result).toEqual({ status: 200, body: { text: 'hello world' } })
    const [request] = received
    expect(request?.auth).toBe(`Bearer ${KEY}`)
    expect(request?.body).toContain('name="model"\r\n\r\ntiny-model')
    expect(request?.body).toContain('filename="recording.webm"')
  })

  it('tells a failing service apart without passing on its answer or the key', async () => {
    answer = { status: 401, body: { error: { message: `Incorrect API key provided: ${KEY}` } } }
    const result = await transcribe(ada.client, { audio: new Blob([silence(1)]) })
    expect(result).toEqual({ status: 502, body: { error: 'The speech-to-text service failed (status 401)' } })
    expect(JSON.stringify(result)).not.toContain(KEY)
    expect(logged.join('\n')).not.toContain(KEY)
    expect(logged.join('\n')).toContain('answered 401')
  })
})
