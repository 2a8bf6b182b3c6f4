import { readdirSync, readFileSync } from 'node:fs'
import { join, resolve } from 'node:path'
import type { Database } from './database'

export const SCHEMA_DIR = resolve(import.meta.dirname, '../../schema')

const MIGRATION_FILE = /^(\d{3})_[a-z0-9_]+\.sql$/
// Any fixed number; it only keeps two starting backends from migrating at once.
const MIGRATION_LOCK = 727_001

/**
 * Migrations that moved to another number, by their current name: a database that recorded the
 * earlier name has them already. Both names stay recorded, so an older build on the same data
 * folder does not run the file again either.
 */
export const EARLIER_NAMES: Readonly<Record<string, string>> = {
  '100_workspaces.sql': '020_workspaces.sql',
}

export function migrationFiles(dir = SCHEMA_DIR): string[] {
  const files = readdirSync(dir).filter((f) => MIGRATION_FILE.test(f))
  files.sort()
  const seen = new Set<string>()
  for (const f of files) {
    const n = f.slice(0, 3)
    if (seen.has(n)) throw new Error(`two migrations share the number ${n}`)
    seen.add(n)
  }
  return files
}

/** Applies the migrations not yet recorded, in file order, all or none in one transaction. */
export async function migrate(
  db: Database,
  dir = SCHEMA_DIR,
  earlierNames: Readonly<Record<string, string>> = EARLIER_NAMES,
): Promise<string[]> {
  const files = migrationFiles(dir)
  return db.asOwner(async (client) => {
    await client.query('select pg_advisory_xact_lock($1)', [MIGRATION_LOCK])
    await client.query('create schema if not exists tarmelo_internal')
    await client.query(
      'create table if not exists tarmelo_internal.schema_migrations (name text primary key, applied_at timestamptz not null default now())',
    )
    const { rows } = await client.query<{ name: string }>(
      'select name from tarmelo_internal.schema_migrations',
    )
    const done = new Set(rows.map((r) => r.name))
    const applied: string[] = []
    for (const file of files) {
      if (done.has(file)) continue
      const earlier = earlierNames[file]
      if (earlier !== undefined && done.has(earlier)) {
        await client.query('insert into tarmelo_internal.schema_migrations (name) values ($1)', [file])
        continue
      }
      try {
        await client.query(readFileSync(join(dir, file), 'utf8'))
      } catch (err) {
        throw new Error(`migration ${file} failed: ${(err as Error).message}`, { cause: err })
      }
      await client.query('insert into tarmelo_internal.schema_migrations (name) values ($1)', [file])
      applied.push(file)
    }
    return applied
  })
}
