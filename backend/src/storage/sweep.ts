import type { Queryable } from '../db/queryable'
import { BlobStore } from './blob-store'

/**
 * Removes stored files no object row names: an upload writes its file before its row commits, so
 * a process killed in between leaves the file behind. Runs at start, before any server process
 * takes uploads, since a file of an upload still in progress has no row yet either. Answers how
 * many files went.
 */
export async function sweepUnrecordedBlobs(db: Queryable, dataDir: string): Promise<number> {
  const blobs = new BlobStore(dataDir)
  const { versions, unfinished } = await blobs.contents()
  const { rows } = await db.query<{ version: string }>(
    `select v as version from unnest($1::text[]) v
      where not exists (select 1 from storage.objects o where o.metadata ->> 'version' = v)`,
    [versions],
  )
  await Promise.all(rows.map((r) => blobs.remove(r.version)))
  await Promise.all(unfinished.map((name) => blobs.removeUnfinished(name)))
  return rows.length + unfinished.length
}
