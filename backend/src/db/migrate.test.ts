import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { EARLIER_NAMES, migrate, migrationFiles } from './migrate'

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

  it('recognise a migration that moved to another number, and run it once', async () => {
    const moved = mkdtempSync(join(dir, 'moved-'))
    writeFileSync(join(moved, '910_tables.sql'), 'create table public.m_moved (id int);')
    expect(await migrate(backend.ctx.db, moved)).toEqual(['910_tables.sql'])
    rmSync(join(moved, '910_tables.sql'))
    writeFileSync(join(moved, '920_tables.sql'), 'create table public.m_moved (id int);')
    writeFileSync(join(moved, '921_next.sql'), 'alter table public.m_moved add column b text;')
    const earlier = { '920_tables.sql': '910_tables.sql' }
    expect(await migrate(backend.ctx.db, moved, earlier)).toEqual(['921_next.sql'])
    expect(await migrate(backend.ctx.db, moved, earlier)).toEqual([])
    const recorded = await backend.sql<{ name: string }>(
      "select name from tarmelo_internal.schema_migrations where name between '910' and '929' order by name",
    )
    expect(recorded.map((r) => r.name)).toEqual(['910_tables.sql', '920_tables.sql', '921_next.sql'])
  })

  it('know the earlier names only of migrations that exist', () => {
    const files = migrationFiles()
    for (const [current, earlier] of Object.entries(EARLIER_NAMES)) {
      expect(files).toContain(current)
      expect(files).not.toContain(earlier)
    }
  })

  it('refuse two files with one number', () => {
    writeFileSync(join(dir, '906_one.sql'), 'select 1;')
    writeFileSync(join(dir, '906_two.sql'), 'select 1;')
    expect(() => migrationFiles(dir)).toThrow('two migrations share the number 906')
  })
})
