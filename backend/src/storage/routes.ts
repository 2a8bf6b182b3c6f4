import { Readable } from 'node:stream'
import type { Context } from 'hono'
import { Hono } from 'hono'
import type { AppContext } from '../context'
import { resolveCaller } from '../http/caller'
import type { Caller } from '../roles'
import { BlobStore } from './blob-store'
import { onAreaError } from '../http/errors'
import { bucketNotFound, databaseUnavailable, fromDatabase, objectNotFound, storageError } from './errors'
import { listEntries, type ListRequest } from './listing'
import { checkBucketId, ObjectNameError, objectNameFromPath } from './object-name'
import { checkObjectWrite, writeObjectRow, type WriteMode } from './object-write'
import { parseByteRange } from './byte-range'
import { servingHeaders } from './served-as'
import { contentTypeAllowed, storeUpload } from './upload'

const DEFAULT_FILE_SIZE_LIMIT = 50 * 1024 * 1024

interface Bucket {
  id: string
  public: boolean
  file_size_limit: string | null
  allowed_mime_types: string[] | null
}

export interface ObjectMetadata {
  eTag: string
  size: number
  mimetype: string
  cacheControl: string
  lastModified: string
  contentLength: number
  httpStatusCode: number
  /** Which stored file holds the bytes. */
  version: string
}

interface StoredObject {
  id: string
  bucket_id: string
  name: string
  owner: string | null
  metadata: ObjectMetadata
  created_at: string
  updated_at: string
  last_accessed_at: string
}

function fileSizeLimit(): number {
  const value = Number(process.env.TARMELO_STORAGE_FILE_SIZE_LIMIT)
  return Number.isInteger(value) && value > 0 ? value : DEFAULT_FILE_SIZE_LIMIT
}

/** The bucket and object key of a request path after `marker` (e.g. "/object/public/"). */
function target(c: Context, marker: string): { bucket: string; name: string } {
  const path = new URL(c.req.url).pathname
  const rest = path.slice(path.indexOf(marker) + marker.length)
  const slash = rest.indexOf('/')
  try {
    if (slash <= 0) throw new ObjectNameError('Object name is empty')
    return {
      bucket: checkBucketId(decodeURIComponent(rest.slice(0, slash))),
      name: objectNameFromPath(rest.slice(slash + 1)),
    }
  } catch (err) {
    if (err instanceof ObjectNameError || err instanceof URIError)
      throw storageError(400, 'InvalidKey', (err as Error).message)
    throw err
  }
}

function bucketParam(c: Context): string {
  try {
    return checkBucketId(c.req.param('bucket') ?? '')
  } catch {
    throw storageError(400, 'InvalidBucketName', 'Invalid bucket name')
  }
}

export function createStorageRoutes(ctx: AppContext): Hono {
  const app = new Hono()
  app.onError(onAreaError(databaseUnavailable))
  const blobs = new BlobStore(ctx.config.dataDir)
  const maxBytes = fileSizeLimit()

  const loadBucket = async (id: string): Promise<Bucket> => {
    const { rows } = await ctx.db.query<Bucket>(
      'select id, public, file_size_limit::text, allowed_mime_types from storage.buckets where id = $1',
      [id],
    )
    if (!rows[0]) throw bucketNotFound()
    return rows[0]
  }

  const serve = (c: Context, obj: StoredObject): Response => {
    const m = obj.metadata
    const headers: Record<string, string> = {
      'Content-Type': m.mimetype,
      'Content-Length': String(m.size),
      // The voice player seeks within a recording without downloading all of it.
      'Accept-Ranges': 'bytes',
      'Cache-Control': m.cacheControl,
      ETag: m.eTag,
      'Last-Modified': new Date(m.lastModified).toUTCString(),
      // Stored bytes are shown as their declared type only, never sniffed into something else.
      'X-Content-Type-Options': 'nosniff',
      ...servingHeaders(m.mimetype, obj.name),
    }
    if (c.req.header('if-none-match') === m.eTag) return new Response(null, { status: 304, headers })
    if (c.req.method === 'HEAD') return new Response(null, { status: 200, headers })
    const ifRange = c.req.header('if-range')
    const range = ifRange && ifRange !== m.eTag ? null : parseByteRange(c.req.header('range'), m.size)
    if (range === 'unsatisfiable') {
      return new Response(null, {
        status: 416,
        headers: { ...headers, 'Content-Length': '0', 'Content-Range': `bytes */${m.size}` },
      })
    }
    if (range) {
      headers['Content-Length'] = String(range.end - range.start + 1)
      headers['Content-Range'] = `bytes ${range.start}-${range.end}/${m.size}`
      return new Response(Readable.toWeb(blobs.open(m.version, range)) as ReadableStream, {
        status: 206,
        headers,
      })
    }
    return new Response(Readable.toWeb(blobs.open(m.version)) as ReadableStream, { status: 200, headers })
  }

  const objectRow = async (caller: Caller | null, bucket: string, name: string): Promise<StoredObject> => {
    const sql = 'select to_jsonb(o) as o from storage.objects o where bucket_id = $1 and name = $2'
    const { rows } = caller
      ? await ctx.db.asCaller(caller, (client) => client.query<{ o: StoredObject }>(sql, [bucket, name]))
      : await ctx.db.query<{ o: StoredObject }>(sql, [bucket, name])
    if (!rows[0]) throw objectNotFound()
    return rows[0].o
  }

  // Public addresses need no key: pictures are loaded by the page's image elements.
  app.on(['GET', 'HEAD'], '/object/public/:bucket/*', async (c) => {
    const { bucket, name } = target(c, '/object/public/')
    if (!(await loadBucket(bucket)).public) throw objectNotFound()
    return serve(c, await objectRow(null, bucket, name))
  })

  app.on(['GET', 'HEAD'], '/object/authenticated/:bucket/*', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const { bucket, name } = target(c, '/object/authenticated/')
    return serve(c, await objectRow(caller, bucket, name))
  })

  app.get('/object/info/:bucket/*', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const { bucket, name } = target(c, '/object/info/')
    const obj = await objectRow(caller, bucket, name)
    return c.json({
      id: obj.id,
      name: obj.name,
      bucket_id: obj.bucket_id,
      version: obj.metadata.version,
      size: obj.metadata.size,
      content_type: obj.metadata.mimetype,
      cache_control: obj.metadata.cacheControl,
      etag: obj.metadata.eTag,
      last_modified: obj.metadata.lastModified,
      created_at: obj.created_at,
      metadata: {},
    })
  })

  app.post('/object/list/:bucket', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const bucket = bucketParam(c)
    await loadBucket(bucket)
    const request = (await c.req.json().catch(() => ({}))) as ListRequest
    return c.json(await listEntries(ctx.db, caller, bucket, request))
  })

  const upload = (mode: WriteMode) => async (c: Context) => {
    const caller = await resolveCaller(c, ctx)
    const { bucket: bucketId, name } = target(c, '/object/')
    const bucket = await loadBucket(bucketId)
    const limit = Math.min(
      maxBytes,
      bucket.file_size_limit === null ? Infinity : Number(bucket.file_size_limit),
    )
    const row = { bucketId, name, owner: caller.userId }
    // Nothing of the body is read for a write the rules refuse.
    await checkObjectWrite(ctx.db, caller, mode, row)
    const file = await storeUpload(c, blobs, limit, (contentType) => {
      if (!contentTypeAllowed(contentType, bucket.allowed_mime_types)) {
        throw storageError(415, 'invalid_mime_type', `mime type ${contentType} is not supported`)
      }
    })
    const { version, size, md5 } = file.blob
    const metadata: ObjectMetadata = {
      eTag: `"${md5}"`,
      size,
      mimetype: file.contentType,
      cacheControl: `max-age=${file.cacheSeconds}`,
      lastModified: new Date().toISOString(),
      contentLength: size,
      httpStatusCode: 200,
      version,
    }
    let written: Awaited<ReturnType<typeof writeObjectRow>>
    try {
      written = await ctx.db.asCaller(caller, (client) => writeObjectRow(client, mode, { ...row, metadata }))
    } catch (err) {
      await blobs.remove(version)
      fromDatabase(err)
    }
    if (!written) {
      await blobs.remove(version)
      throw objectNotFound()
    }
    if (written.old_version && written.old_version !== version) await blobs.remove(written.old_version)
    return c.json({ Id: written.id, Key: `${bucketId}/${name}` })
  }

  app.post('/object/:bucket/*', (c) => upload(c.req.header('x-upsert') === 'true' ? 'upsert' : 'create')(c))
  app.put('/object/:bucket/*', upload('update'))

  app.on(['GET', 'HEAD'], '/object/:bucket/*', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const { bucket, name } = target(c, '/object/')
    return serve(c, await objectRow(caller, bucket, name))
  })

  app.delete('/object/:bucket', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const bucket = bucketParam(c)
    const body = (await c.req.json().catch(() => null)) as { prefixes?: unknown } | null
    const prefixes = body?.prefixes
    if (!Array.isArray(prefixes) || prefixes.some((p) => typeof p !== 'string')) {
      throw storageError(400, 'InvalidRequest', 'prefixes must be a list of object names')
    }
    const { rows } = await ctx.db
      .asCaller(caller, (client) =>
        client.query<{ o: StoredObject }>(
          'delete from storage.objects o where bucket_id = $1 and name = any ($2::text[]) returning to_jsonb(o) as o',
          [bucket, prefixes],
        ),
      )
      .catch(fromDatabase)
    await Promise.all(rows.map((r) => blobs.remove(r.o.metadata.version)))
    return c.json(rows.map((r) => r.o))
  })

  app.get('/bucket', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const { rows } = await ctx.db.asCaller(caller, (client) =>
      client.query<{ b: unknown }>('select to_jsonb(b) as b from storage.buckets b order by id'),
    )
    return c.json(rows.map((r) => r.b))
  })

  app.get('/bucket/:bucket', async (c) => {
    const caller = await resolveCaller(c, ctx)
    const bucket = bucketParam(c)
    const { rows } = await ctx.db.asCaller(caller, (client) =>
      client.query<{ b: unknown }>('select to_jsonb(b) as b from storage.buckets b where id = $1', [bucket]),
    )
    if (!rows[0]) throw bucketNotFound()
    return c.json(rows[0].b)
  })

  return app
}
