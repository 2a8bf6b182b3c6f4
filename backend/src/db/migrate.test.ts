import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { migrate, migrationFiles } from './migrate'

let backend: TestBackend
let dir: string
beforeAll(async () => {
  backend = await startTestBackend()
  dir = mkdtempSync(join(tmpdir(), 'tarmelo-migrations-'))
})
afterAll(async () => {
  await backend?.stop()
  rmSync(dir, { recursive: true, force: true })
})

const tableExists = async (name: string) =>
  (await backend.sql<{ t: string | null }>('select to_regclass($1) as t', [name]))[0]!.t !== null

describe('migrations', () => {
  it('upgrade a database in place: only files not yet recorded run, in number order', async () => {
    writeFileSync(join(dir, '901_first.sql'), 'create table public.m_first (id int);')
    expect(await migrate(backend.ctx.db, dir)).toEqual(['901_first.sql'])
    writeFileSync(join(dir, '903_third.sql'), 'alter table public.m_first add column c text;')
    writeFileSync(join(dir, '902_second.sql'), 'alter table public.m_first add column b text;')
    writeFileSync(join(dir, 'notes.txt'), 'not a migration')
    expect(await migrate(backend.ctx.db, dir)).toEqual(['902_second.sql', '903_third.sql'])
    expect(await migrate(backend.ctx.db, dir)).toEqual([])
    const columns = await backend.sql<{ column_name: string }>(
      "select column_name from information_schema.columns where table_name = 'm_first' order by ordinal_position",
    )
    expect(columns.map((c) => c.column_name)).toEqual(['id', 'b', 'c'])
  })

  it('apply nothing of a batch when one file fails, and say which', async () => {
    writeFileSync(join(dir, '904_good.sql'), 'create table public.m_good (id int);')
    writeFileSync(join(dir, '905_bad.sql'), 'create table public.m_bad (id nosuchtype);')
    await expect(migrate(backend.ctx.db, dir)).rejects.toThrow(/migration 905_bad\.sql failed/)
    expect(await tableExists('public.m_good')).toBe(false)
    const recorded = await backend.sql(
      "select name from tarmelo_internal.schema_migrations where name like '90%'",
    )
    expect(recorded).toHaveLength(3)
    rmSync(join(dir, '905_bad.sql'))
  })

  it('refuse two files with one number', () => {
    writeFileSync(join(dir, '906_one.sql'), 'select 1;')
    writeFileSync(join(dir, '906_two.sql'), 'select 1;')
    expect(() => migrationFiles(dir)).toThrow('two migrations share the number 906')
  })
})
