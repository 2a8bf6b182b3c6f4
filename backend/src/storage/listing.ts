import type { Database } from '../db/database'
import type { Caller } from '../roles'
import { storageError } from './errors'

export interface ListRequest {
  prefix?: unknown
  limit?: unknown
  offset?: unknown
  search?: unknown
  sortBy?: { column?: unknown; order?: unknown }
}

interface Entry {
  name: string
  id: string | null
  updated_at: string | null
  created_at: string | null
  last_accessed_at: string | null
  metadata: Record<string, unknown> | null
}

const SORTABLE = new Set(['name', 'created_at', 'updated_at', 'last_accessed_at'])

function likePrefix(prefix: string): string {
  return prefix.replace(/[\\%_]/g, (ch) => `\\${ch}`) + '%'
}

/** One level of a bucket under a prefix: the files there and the folders below it, as the client expects. */
export async function listEntries(
  db: Database,
  caller: Caller,
  bucket: string,
  req: ListRequest,
): Promise<Entry[]> {
  const rawPrefix = typeof req.prefix === 'string' ? req.prefix : ''
  const prefix = rawPrefix.replace(/^\/+|\/+$/g, '')
  const base = prefix === '' ? '' : `${prefix}/`
  const limit = Number.isInteger(req.limit) && (req.limit as number) > 0 ? (req.limit as number) : 100
  const offset = Number.isInteger(req.offset) && (req.offset as number) >= 0 ? (req.offset as number) : 0
  const search = typeof req.search === 'string' ? req.search.toLowerCase() : ''
  const column = typeof req.sortBy?.column === 'string' ? req.sortBy.column : 'name'
  if (!SORTABLE.has(column)) throw storageError(400, 'InvalidRequest', 'Invalid sort column')
  const descending = req.sortBy?.order === 'desc'

  const { rows } = await db.asCaller(caller, (client) =>
    client.query<{ o: Entry & { name: string } }>(
      `select jsonb_build_object('name', name, 'id', id, 'updated_at', updated_at, 'created_at', created_at,
                                 'last_accessed_at', last_accessed_at, 'metadata', metadata - 'version') as o
         from storage.objects where bucket_id = $1 and name like $2 escape '\\'`,
      [bucket, likePrefix(base)],
    ),
  )
  const folders = new Map<string, Entry>()
  const files: Entry[] = []
  for (const { o } of rows) {
    const rest = o.name.slice(base.length)
    const slash = rest.indexOf('/')
    if (slash >= 0) {
      const folder = rest.slice(0, slash)
      folders.set(folder, {
        name: folder,
        id: null,
        updated_at: null,
        created_at: null,
        last_accessed_at: null,
        metadata: null,
      })
    } else files.push({ ...o, name: rest })
  }
  const entries = [...folders.values(), ...files].filter((e) => e.name.toLowerCase().startsWith(search))
  const key = (e: Entry) => String((e as unknown as Record<string, unknown>)[column] ?? '')
  entries.sort((a, b) => {
    // Folders have no dates; they stay ahead of the files, by name.
    if ((a.id === null) !== (b.id === null)) return a.id === null ? -1 : 1
    const cmp =
      column === 'name' || a.id === null ? a.name.localeCompare(b.name) : key(a).localeCompare(key(b))
    return descending ? -cmp : cmp
  })
  return entries.slice(offset, offset + limit)
}
