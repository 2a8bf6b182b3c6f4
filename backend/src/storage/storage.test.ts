import { request } from 'node:http'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

const webp = (text: string) => new Blob([text], { type: 'image/webp' })

describe('storage buckets', () => {
  let backend: TestBackend
  let ada: SignedInUser
  let bob: SignedInUser

  beforeAll(async () => {
    backend = await startTestBackend()
    ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
    bob = await backend.createUser({ email: 'bob@example.test', password: 'secret-123' })
  })
  afterAll(async () => {
    await backend?.stop()
  })

  it('stores an upload and serves it publicly with its type and cache lifetime, ignoring the query', async () => {
    const bucket = ada.client.storage.from('avatars')
    const path = `${ada.user.id}/avatar.webp`
    const { data, error } = await bucket.upload(path, webp('first picture'), {
      cacheControl: '3600',
      upsert: true,
    })
    expect(error).toBeNull()
    expect(data).toMatchObject({ path, fullPath: `avatars/${path}` })

    const url = `${bucket.getPublicUrl(path).data.publicUrl}?t=${Date.now()}`
    expect(url.startsWith(`${backend.url}/storage/v1/object/public/avatars/`)).toBe(true)
    const res = await fetch(url)
    expect(res.status).toBe(200)
    expect(res.headers.get('content-type')).toBe('image/webp')
    expect(res.headers.get('cache-control')).toBe('max-age=3600')
    expect(await res.text()).toBe('first picture')

    const again = await fetch(url, { headers: { 'if-none-match': res.headers.get('etag')! } })
    expect(again.status).toBe(304)
    // The cropper and the voice player read these bytes from the app's own origin.
    const fromApp = await fetch(url, { headers: { origin: 'tarmelo-app://localhost' } })
    expect(fromApp.headers.get('access-control-allow-origin')).toBe('tarmelo-app://localhost')
  })

  it('keeps raw uploads with the stated type and a long cache lifetime, and downloads them signed in', async () => {
    await backend.sql(`
      create policy "test: ada writes attachments" on storage.objects for insert to authenticated
        with check (bucket_id = 'message-attachments' and auth.uid() = '${ada.user.id}');
      create policy "test: ada reads attachments" on storage.objects for select to authenticated
        using (bucket_id = 'message-attachments' and auth.uid() = '${ada.user.id}')`)
    const bucket = ada.client.storage.from('message-attachments')
    const bytes = new TextEncoder().encode('ID3 voice')
    const { error } = await bucket.upload('c1/m1/voice.mp3', bytes, {
      contentType: 'audio/mpeg',
      cacheControl: '31536000',
    })
    expect(error).toBeNull()
    const res = await fetch(bucket.getPublicUrl('c1/m1/voice.mp3').data.publicUrl)
    expect(res.headers.get('content-type')).toBe('audio/mpeg')
    expect(res.headers.get('cache-control')).toBe('max-age=31536000')

    const { data: blob } = await bucket.download('c1/m1/voice.mp3')
    expect(await blob!.text()).toBe('ID3 voice')
    // Without a rule of their own, others reach the object only by its public address.
    const { error: hidden } = await bob.client.storage.from('message-attachments').download('c1/m1/voice.mp3')
    expect(hidden).toMatchObject({ status: 404 })
    const { data: listed } = await bob.client.storage.from('message-attachments').list('c1/m1')
    expect(listed).toEqual([])
    const { data: info } = await bucket.info('c1/m1/voice.mp3')
    expect(info).toMatchObject({ size: bytes.byteLength, contentType: 'audio/mpeg' })
  })

  it('answers a Range request on a public object with just those bytes', async () => {
    const bucket = ada.client.storage.from('avatars')
    const path = `${ada.user.id}/ranged.webp`
    expect((await bucket.upload(path, webp('0123456789'), { upsert: true })).error).toBeNull()
    const url = bucket.getPublicUrl(path).data.publicUrl
    const whole = await fetch(url)
    expect(whole.headers.get('accept-ranges')).toBe('bytes')

    const part = await fetch(url, { headers: { range: 'bytes=2-5' } })
    expect(part.status).toBe(206)
    expect(part.headers.get('content-range')).toBe('bytes 2-5/10')
    expect(part.headers.get('content-length')).toBe('4')
    expect(part.headers.get('accept-ranges')).toBe('bytes')
    expect(await part.text()).toBe('2345')

    const tail = await fetch(url, { headers: { range: 'bytes=-3' } })
    expect([tail.status, await tail.text()]).toEqual([206, '789'])
    const past = await fetch(url, { headers: { range: 'bytes=10-' } })
    expect([past.status, past.headers.get('content-range')]).toEqual([416, 'bytes */10'])
    // A range of an older version is not mixed with the current bytes.
    const stale = await fetch(url, { headers: { range: 'bytes=0-1', 'if-range': '"old"' } })
    expect([stale.status, await stale.text()]).toEqual([200, '0123456789'])
  })

  it('replaces an object only when upsert is asked for', async () => {
    const bucket = ada.client.storage.from('avatars')
    const path = `${ada.user.id}/replace.webp`
    expect((await bucket.upload(path, webp('one'))).error).toBeNull()
    const duplicate = await bucket.upload(path, webp('two'))
    expect(duplicate.error).toMatchObject({ status: 409, message: 'The resource already exists' })
    expect((await bucket.upload(path, webp('three'), { upsert: true })).error).toBeNull()
    expect(await (await fetch(bucket.getPublicUrl(path).data.publicUrl)).text()).toBe('three')
    expect((await bucket.update(path, webp('four'))).error).toBeNull()
    expect(await (await fetch(bucket.getPublicUrl(path).data.publicUrl)).text()).toBe('four')
  })

  it.each([
    ['another user’s avatar folder', 'avatars', () => `${bob.user.id}/avatar.webp`, 403],
    ['a workspace logo before its rules exist', 'avatars', () => 'workspace-logos/w1/logo.webp', 403],
    ['the release bucket', 'kb_releases', () => 'latest.json', 403],
    // The client's URL handling folds a plain "..": the request then lands in the other folder.
    ['a parent segment', 'avatars', () => `${ada.user.id}/../${bob.user.id}/avatar.webp`, 403],
    ['a parent segment with encoded slashes', 'avatars', () => `${ada.user.id}/x%2F..%2F..%2Fy.webp`, 400],
    ['a control character', 'avatars', () => `${ada.user.id}/a\u0001.webp`, 400],
    ['a missing bucket', 'nope', () => `${ada.user.id}/a.webp`, 404],
  ])('refuses an upload into %s', async (_what, bucketId, path, status) => {
    // Each with a type its bucket takes, so only the rules and the name decide.
    const file = bucketId === 'kb_releases' ? new Blob(['{}'], { type: 'application/json' }) : webp('x')
    const { error } = await ada.client.storage.from(bucketId).upload(path(), file, { upsert: true })
    expect(error).toMatchObject({ status })
  })

  it('refuses a parent segment that reaches the server as it was sent', async () => {
    const { data } = await ada.client.auth.getSession()
    const status = await new Promise<number | undefined>((resolve, reject) => {
      const { hostname, port } = new URL(backend.url)
      const req = request(
        {
          hostname,
          port,
          path: `/storage/v1/object/avatars/${ada.user.id}/../../../../etc/x`,
          method: 'POST',
          headers: { apikey: backend.publishableKey, authorization: `Bearer ${data.session!.access_token}` },
        },
        (res) => {
          res.resume()
          resolve(res.statusCode)
        },
      )
      req.on('error', reject)
      req.end('x')
    })
    // The address folds before routing; wherever it lands, nothing is written.
    expect(status).toBeGreaterThanOrEqual(400)
    expect(await backend.sql(`select name from storage.objects where name like '%etc%'`)).toEqual([])
  })

  it('refuses uploads without a key and anonymous writes', async () => {
    const res = await fetch(`${backend.url}/storage/v1/object/avatars/x/a.webp`, {
      method: 'POST',
      body: 'x',
    })
    expect(res.status).toBe(401)
    const { error } = await backend.client().storage.from('avatars').upload('x/a.webp', webp('x'))
    expect(error).toMatchObject({ status: 403 })
  })

  it('answers 413 for an object over the size limit and keeps nothing', async () => {
    await backend.sql(`update storage.buckets set file_size_limit = 10 where id = 'kb_releases'`)
    const bucket = backend.serviceClient().storage.from('kb_releases')
    const { error } = await bucket.upload('big.bin', new Uint8Array(11), {
      contentType: 'application/octet-stream',
    })
    expect(error).toMatchObject({ status: 413, message: 'The object exceeded the maximum allowed size' })
    const small = await bucket.upload('small.bin', new Uint8Array(10), {
      contentType: 'application/octet-stream',
    })
    expect(small.error).toBeNull()
    const rows = await backend.sql(`select name from storage.objects where bucket_id = 'kb_releases'`)
    expect(rows).toEqual([{ name: 'small.bin' }])
    await backend.sql(`update storage.buckets set file_size_limit = null where id = 'kb_releases'`)
  })

  it('lists one folder level and removes by names, only where the rules allow', async () => {
    const bucket = ada.client.storage.from('avatars')
    for (const name of ['a.webp', 'b.webp', 'nested/c.webp']) {
      expect((await bucket.upload(`${ada.user.id}/list/${name}`, webp(name))).error).toBeNull()
    }
    const { data: listed } = await bucket.list(`${ada.user.id}/list`)
    expect(listed!.map((e) => [e.name, e.id === null])).toEqual([
      ['nested', true],
      ['a.webp', false],
      ['b.webp', false],
    ])
    expect(listed![1]!.metadata).toMatchObject({
      mimetype: 'image/webp',
      size: 6,
      cacheControl: 'max-age=3600',
    })

    const path = `${ada.user.id}/list/a.webp`
    const { data: notRemoved } = await bob.client.storage.from('avatars').remove([path])
    expect(notRemoved).toEqual([])
    const { data: removed } = await bucket.remove([path, `${ada.user.id}/list/missing.webp`])
    expect(removed!.map((o) => o.name)).toEqual([path])
    expect((await fetch(bucket.getPublicUrl(path).data.publicUrl)).status).toBe(404)
  })

  describe('content types', () => {
    const blob = (type: string) => new Blob(['<script>parent.document.title = "owned"</script>'], { type })

    it.each([
      { bucket: 'avatars', type: 'image/webp', stored: true },
      { bucket: 'avatars', type: 'image/png', stored: true },
      // SVG carries script; no picture the app makes is one.
      { bucket: 'avatars', type: 'image/svg+xml', stored: false },
      { bucket: 'avatars', type: 'text/html', stored: false },
      { bucket: 'message-attachments', type: 'image/webp', stored: true },
      { bucket: 'message-attachments', type: 'audio/webm;codecs=opus', stored: true },
      { bucket: 'message-attachments', type: 'audio/mp3', stored: true },
      { bucket: 'message-attachments', type: 'image/svg+xml', stored: false },
      { bucket: 'message-attachments', type: 'text/html', stored: false },
      { bucket: 'message-attachments', type: 'application/javascript', stored: false },
      { bucket: 'kb_releases', type: 'application/json', stored: true },
      { bucket: 'kb_releases', type: 'application/octet-stream', stored: true },
      { bucket: 'kb_releases', type: 'text/html', stored: false },
    ])('$bucket takes $type: $stored', async ({ bucket, type, stored }) => {
      const path = `types/${type.replace(/\W/g, '-')}`
      const { error } = await backend.serviceClient().storage.from(bucket).upload(path, blob(type))
      if (stored) expect(error).toBeNull()
      else expect(error).toMatchObject({ status: 415, message: `mime type ${type} is not supported` })
    })

    it('serves pictures, audio and release files as themselves, anything else as a sandboxed download', async () => {
      await backend.sql(`insert into storage.buckets (id, name, public) values ('open', 'open', true)`)
      const bucket = backend.serviceClient().storage.from('open')
      const served = async (name: string, type: string) => {
        expect((await bucket.upload(name, blob(type))).error).toBeNull()
        const res = await fetch(bucket.getPublicUrl(name).data.publicUrl)
        expect(res.status).toBe(200)
        return {
          type: res.headers.get('content-type'),
          disposition: res.headers.get('content-disposition'),
          policy: res.headers.get('content-security-policy'),
        }
      }
      for (const [name, type] of [
        ['a.webp', 'image/webp'],
        ['a.mp3', 'audio/mpeg'],
        ['latest.json', 'application/json'],
      ] as const) {
        expect(await served(name, type)).toEqual({ type, disposition: null, policy: null })
      }
      for (const [name, type] of [
        ['page.html', 'text/html'],
        ['page.htm', 'TEXT/HTML; charset=utf-8'],
        ['drawing.svg', 'image/svg+xml'],
        ['page.xhtml', 'application/xhtml+xml'],
        ['script.js', 'text/javascript'],
        ['note.txt', 'text/plain'],
      ] as const) {
        const answer = await served(name, type)
        expect(answer.disposition).toBe(`attachment; filename="${name}"; filename*=UTF-8''${name}`)
        expect(answer.policy).toContain('sandbox')
        expect(answer.policy).toContain("default-src 'none'")
      }
      const odd = await served('späť "x".html', 'text/html')
      expect(odd.disposition).toBe(
        `attachment; filename="sp__ _x_.html"; filename*=UTF-8''sp%C3%A4%C5%A5%20%22x%22.html`,
      )
    })
  })
})
