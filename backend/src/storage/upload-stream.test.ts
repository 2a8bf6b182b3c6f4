import { request } from 'node:http'
import { readdir, stat } from 'node:fs/promises'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { rawRequest } from '../../testing/raw-request'

let backend: TestBackend
let ada: SignedInUser
let bob: SignedInUser
let adaToken: string

beforeAll(async () => {
  backend = await startTestBackend()
  ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
  bob = await backend.createUser({ email: 'bob@example.test', password: 'secret-123' })
  adaToken = (await ada.client.auth.getSession()).data.session!.access_token
  const { error } = await ada.client.storage
    .from('avatars')
    .upload(`${ada.user.id}/taken.webp`, new Blob(['x'], { type: 'image/webp' }))
  expect(error).toBeNull()
})
afterAll(() => backend?.stop())

const blobDir = () => join(backend.ctx.config.dataDir, 'storage', 'blobs')
const objectUrl = (path: string) => `${backend.url}/storage/v1/object/${path}`
const adaHeaders = (type = 'image/webp') => ({
  apikey: backend.publishableKey,
  authorization: `Bearer ${adaToken}`,
  'content-type': type,
})

async function blobFiles(): Promise<string[]> {
  return (await readdir(blobDir()).catch(() => [] as string[])).sort()
}

function* pieces(bytes: Uint8Array, size = 64 * 1024): Generator<Uint8Array> {
  for (let at = 0; at < bytes.length; at += size) yield bytes.subarray(at, at + size)
}

/** A multipart form as the client library sends one: the cache field, then the file. */
async function form(bytes: number, type = 'image/webp'): Promise<{ body: Uint8Array; type: string }> {
  const data = new FormData()
  data.append('cacheControl', '3600')
  data.append('', new Blob([new Uint8Array(bytes)], { type }), 'file')
  const encoded = new Response(data)
  return { body: new Uint8Array(await encoded.arrayBuffer()), type: encoded.headers.get('content-type')! }
}

describe('uploads', () => {
  it.each([
    ['into another user’s folder', 'POST', () => `avatars/${bob.user.id}/a.webp`, 403],
    ['over an object that exists', 'POST', () => `avatars/${ada.user.id}/taken.webp`, 409],
    ['as a replacement of a missing object', 'PUT', () => `avatars/${ada.user.id}/missing.webp`, 404],
  ])('refuse one %s before its body has been sent', async (_what, method, path, status) => {
    const before = await blobFiles()
    // The body never finishes: only an answer that does not wait for it ends the request.
    const answer = await rawRequest(objectUrl(path()), {
      method,
      headers: adaHeaders(),
      body: pieces(new Uint8Array(64 * 1024)),
      holdOpen: true,
    })
    expect(answer.status).toBe(status)
    expect(await blobFiles()).toEqual(before)
  })

  it('write the body to disk as it arrives, and name the file only once it is complete', async () => {
    const path = `avatars/${ada.user.id}/streamed.webp`
    const first = 256 * 1024
    const before = await blobFiles()
    const req = request(objectUrl(path), { method: 'POST', headers: adaHeaders() })
    const answer = new Promise<number>((resolve, reject) => {
      req.on('response', (res) => {
        res.resume()
        resolve(res.statusCode ?? 0)
      })
      req.on('error', reject)
    })
    for (const chunk of pieces(new Uint8Array(first).fill(7))) req.write(chunk)
    await vi.waitFor(
      async () => {
        const partial = (await blobFiles()).filter((f) => f.endsWith('.part') && !before.includes(f))
        expect(partial).toHaveLength(1)
        expect((await stat(join(blobDir(), partial[0]!))).size).toBe(first)
      },
      { timeout: 15_000, interval: 20 },
    )
    req.end(new Uint8Array(1000).fill(7))
    expect(await answer).toBe(200)
    const added = (await blobFiles()).filter((f) => !before.includes(f))
    expect(added).toHaveLength(1)
    expect(added[0]).not.toMatch(/\.part$/)
    const [row] = await backend.sql<{ size: number }>(
      `select (metadata->>'size')::int as size from storage.objects where name = $1`,
      [`${ada.user.id}/streamed.webp`],
    )
    expect(row).toEqual({ size: first + 1000 })
  })

  it.each([
    ['raw bytes', false],
    ['a multipart form', true],
  ])('stop %s over the limit as they arrive, and keep nothing', async (_what, multipart) => {
    await backend.sql(`update storage.buckets set file_size_limit = 100000 where id = 'avatars'`)
    try {
      const before = await blobFiles()
      const path = `avatars/${ada.user.id}/too-large.webp`
      const upload = multipart ? await form(100_001) : { body: new Uint8Array(100_001), type: 'image/webp' }
      // Sent in chunks with no declared length, so the limit must hold while the body is read.
      const answer = await rawRequest(objectUrl(path), {
        method: 'POST',
        headers: adaHeaders(upload.type),
        body: pieces(upload.body),
      })
      expect(answer.status).toBe(413)
      expect(JSON.parse(answer.text)).toMatchObject({
        message: 'The object exceeded the maximum allowed size',
      })
      expect(await blobFiles()).toEqual(before)
      expect(await backend.sql(`select 1 from storage.objects where name like '%too-large%'`)).toEqual([])
      const fits = multipart ? await form(100_000) : { body: new Uint8Array(100_000), type: 'image/webp' }
      const stored = await rawRequest(objectUrl(path), {
        method: 'POST',
        headers: adaHeaders(fits.type),
        body: fits.body,
      })
      expect(stored.status).toBe(200)
      await backend.sql(`delete from storage.objects where name like '%too-large%'`)
    } finally {
      await backend.sql(`update storage.buckets set file_size_limit = null where id = 'avatars'`)
    }
  })
})
