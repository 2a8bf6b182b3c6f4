import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import type pg from 'pg'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { inOneSync } from './one-sync'
import { isPrepared, prepareValue } from './pg-internals'

let backend: TestBackend
let client: pg.PoolClient
beforeAll(async () => {
  backend = await startTestBackend()
  client = await backend.ctx.db.pool.connect()
})
afterAll(async () => {
  client?.release()
  await backend?.stop()
})

describe("pg's undocumented parts", () => {
  it('come from the exact pg version the backend pins', () => {
    const pinned = JSON.parse(readFileSync(new URL('../../package.json', import.meta.url), 'utf8'))
      .dependencies.pg
    const installed = createRequire(import.meta.url)('pg/package.json').version
    expect(pinned).toBe(installed)
  })

  it("share one record of prepared statements with pg's own named queries, both ways", async () => {
    await client.query({ name: 'pg_prepares', text: 'select 1 as n' })
    expect(isPrepared(client.connection, 'pg_prepares')).toBe(true)
    expect(isPrepared(client.connection, 'nobody_prepares')).toBe(false)
    // Preparing a name twice is an error of the server, so each side must skip what the other did.
    const [ours] = await inOneSync(client, [{ name: 'pg_prepares', text: 'select 1 as n', values: [] }])
    expect(ours?.rows).toEqual([{ n: 1 }])
    await inOneSync(client, [{ name: 'we_prepare', text: 'select $1::int as n', values: [2] }])
    const theirs = await client.query({ name: 'we_prepare', text: 'select $1::int as n', values: [3] })
    expect(theirs.rows).toEqual([{ n: 3 }])
  })

  it.each([
    ['nothing', null, null],
    ['a number', 7, '7'],
    ['a flag', true, 'true'],
    ['a list', [1, null, 'a"b'], '{"1",NULL,"a\\"b"}'],
    ['an object', { a: 1 }, '{"a":1}'],
  ])('turn %s into the text pg sends for it', (_name, value, wire) => {
    expect(prepareValue(value)).toBe(wire)
  })
})
