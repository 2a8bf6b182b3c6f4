import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from './index'

describe('test backend', () => {
  let a: TestBackend
  let b: TestBackend

  beforeAll(async () => {
    ;[a, b] = await Promise.all([startTestBackend(), startTestBackend()])
  })
  afterAll(async () => {
    await Promise.all([a?.stop(), b?.stop()])
  })

  it('gives each instance its own migrated database', async () => {
    await a.sql('create table public.only_in_a (id int)')
    const inB = await b.sql("select to_regclass('public.only_in_a') as t")
    expect(inB[0]!.t).toBeNull()
    const migrations = await b.sql<{ name: string }>(
      'select name from tarmelo_internal.schema_migrations order by name',
    )
    expect(migrations.map((m) => m.name)).toContain('004_profiles.sql')
  })

  it('answers health on its own port', async () => {
    expect(a.url).not.toBe(b.url)
    const res = await fetch(`${a.url}/auth/v1/health`)
    expect(res.status).toBe(200)
  })

  it('creates users with signed-in clients and their profile rows', async () => {
    const { user, client } = await a.createUser({
      email: 'ada@example.test',
      password: 'secret-123',
      data: { full_name: 'Ada' },
    })
    const { data } = await client.auth.getSession()
    expect(data.session?.user.id).toBe(user.id)
    const rows = await a.sql('select full_name from public.kb_profiles where id = $1', [user.id])
    expect(rows).toEqual([{ full_name: 'Ada' }])
  })
})
