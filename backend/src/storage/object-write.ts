import type pg from 'pg'
import type { Database } from '../db/database'
import type { Caller } from '../roles'
import { fromDatabase, objectNotFound } from './errors'

/** A new object, an object that may replace one (x-upsert), or a replacement of an existing one. */
export type WriteMode = 'create' | 'upsert' | 'update'

export interface ObjectWrite {
  bucketId: string
  name: string
  owner: string | null
  metadata: object
}

interface Written {
  id: string
  /** The stored version the write replaced, whose file can go. */
  old_version: string | null
}

/** Writes the object's row under the caller's rules; undefined when an update finds no row it may change. */
export async function writeObjectRow(
  client: pg.ClientBase,
  mode: WriteMode,
  write: ObjectWrite,
): Promise<Written | undefined> {
  const old = `with old as (select metadata->>'version' as v from storage.objects where bucket_id = $1 and name = $2)`
  const sql =
    mode === 'update'
      ? `${old} update storage.objects set metadata = $4, owner = $3, updated_at = now()
          where bucket_id = $1 and name = $2 returning id, (select v from old) as old_version`
      : `${old} insert into storage.objects (bucket_id, name, owner, metadata) values ($1, $2, $3, $4)
          ${mode === 'upsert' ? 'on conflict (bucket_id, name) do update set owner = excluded.owner, metadata = excluded.metadata, updated_at = now()' : ''}
          returning id, (select v from old) as old_version`
  const { rows } = await client.query<Written>(sql, [write.bucketId, write.name, write.owner, write.metadata])
  return rows[0]
}

class TriedWrite extends Error {
  constructor(readonly found: boolean) {
    super('write tried and rolled back')
  }
}

/**
 * Refuses a write the caller's rules forbid (403), that meets an existing object (409) or that
 * finds nothing to replace (404), before any of the upload is read: the write is tried with empty
 * metadata and rolled back. The real write after the upload checks everything again.
 */
export async function checkObjectWrite(
  db: Database,
  caller: Caller,
  mode: WriteMode,
  write: Omit<ObjectWrite, 'metadata'>,
): Promise<void> {
  const found = await db
    .asCaller(caller, async (client): Promise<never> => {
      throw new TriedWrite((await writeObjectRow(client, mode, { ...write, metadata: {} })) !== undefined)
    })
    .catch((err: unknown) => {
      if (err instanceof TriedWrite) return err.found
      return fromDatabase(err)
    })
  if (!found) throw objectNotFound()
}
