import { existsSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { randomUUID } from 'node:crypto'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'
import { sweepUnrecordedBlobs } from './sweep'

describe('the start-up sweep of stored files', () => {
  let backend: TestBackend
  let ada: SignedInUser
  beforeAll(async () => {
    backend = await startTestBackend()
    ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
  })
  afterAll(() => backend?.stop())

  it('removes files whose object row never committed (a kill between write and commit) and keeps the rest', async () => {
    const bucket = ada.client.storage.from('avatars')
    const path = `${ada.user.id}/avatar.webp`
    expect((await bucket.upload(path, new Blob(['kept'], { type: 'image/webp' }))).error).toBeNull()
    const blobs = join(backend.ctx.config.dataDir, 'storage', 'blobs')
    mkdirSync(blobs, { recursive: true })
    const orphan = randomUUID()
    writeFileSync(join(blobs, orphan), 'written, then killed before the row committed')
    writeFileSync(join(blobs, `${randomUUID()}.part`), 'killed while writing')
    expect(readdirSync(blobs)).toHaveLength(3)

    expect(await sweepUnrecordedBlobs(backend.ctx.db, backend.ctx.config.dataDir)).toBe(2)
    expect(existsSync(join(blobs, orphan))).toBe(false)
    expect(readdirSync(blobs)).toHaveLength(1)
    expect(await (await fetch(bucket.getPublicUrl(path).data.publicUrl)).text()).toBe('kept')
    expect(await sweepUnrecordedBlobs(backend.ctx.db, backend.ctx.config.dataDir)).toBe(0)
  })
})
