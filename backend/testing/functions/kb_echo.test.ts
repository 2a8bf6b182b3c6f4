import { FunctionsHttpError } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../index'

describe('kb_echo', () => {
  let backend: TestBackend
  let ada: SignedInUser

  beforeAll(async () => {
    backend = await startTestBackend()
    ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
  })
  afterAll(async () => {
    await backend?.stop()
  })

  it('runs with the signed-in caller and a JSON body through the client', async () => {
    const { data, error } = await ada.client.functions.invoke('kb_echo', { body: { workspaceId: 'w1' } })
    expect(error).toBeNull()
    expect(data).toEqual({ role: 'authenticated', user_id: ada.user.id, body: { workspaceId: 'w1' } })
  })

  it('reads a multipart form with its file', async () => {
    const form = new FormData()
    form.append('audio', new Blob(['RIFF'], { type: 'audio/webm' }), 'recording.webm')
    form.append('language', 'en')
    const { data, error } = await ada.client.functions.invoke('kb_echo', { body: form })
    expect(error).toBeNull()
    expect(data).toMatchObject({
      fields: { language: 'en' },
      files: [{ field: 'audio', name: 'recording.webm', type: 'audio/webm', size: 4 }],
    })
  })

  it('fails on request with the status and error asked for', async () => {
    const { data, error } = await ada.client.functions.invoke('kb_echo', {
      body: { fail: { status: 422, error: 'Not allowed here' } },
    })
    expect(data).toBeNull()
    expect(error).toBeInstanceOf(FunctionsHttpError)
    const res = (error as FunctionsHttpError).context as Response
    expect(res.status).toBe(422)
    expect(await res.json()).toEqual({ error: 'Not allowed here' })
  })

  it('streams events as they are produced and reports a failure inside the stream', async () => {
    const { data, error } = await ada.client.functions.invoke('kb_echo', { body: { stream: ['Hel', 'lo'] } })
    expect(error).toBeNull()
    const res = data as Response
    expect(res.headers.get('content-type')).toBe('text/event-stream')
    const reader = res.body!.getReader()
    const decoder = new TextDecoder()
    let text = ''
    while (!text.includes('"delta":"Hel"')) {
      const r = await reader.read()
      expect(r.done).toBe(false)
      text += decoder.decode(r.value)
    }
    // The first delta is here while the rest is still being produced.
    expect(text).not.toContain('[DONE]')
    for (let r = await reader.read(); !r.done; r = await reader.read()) text += decoder.decode(r.value)
    expect(text).toBe(
      'data: {"type":"start"}\n\n' +
        'data: {"type":"text-delta","id":"echo","delta":"Hel"}\n\n' +
        'data: {"type":"text-delta","id":"echo","delta":"lo"}\n\n' +
        'data: {"type":"finish"}\n\ndata: [DONE]\n\n',
    )

    const failing = await ada.client.functions.invoke('kb_echo', { body: { stream: ['a', '!fail'] } })
    const failed = await (failing.data as Response).text()
    expect(
      failed.endsWith('data: {"type":"error","errorText":"failed after 1 chunks"}\n\ndata: [DONE]\n\n'),
    ).toBe(true)
  })
})
