import { Busboy } from '@fastify/busboy'
import type { HttpBindings } from '@hono/node-server'
import type { Context } from 'hono'
import type { BlobStore, StoredBlob } from './blob-store'
import { storageError, tooLarge } from './errors'

/** An upload written to the blob store, with what its metadata needs. */
export interface StoredUpload {
  blob: StoredBlob
  contentType: string
  /** Seconds a cache may keep the object. */
  cacheSeconds: number
}

/** Refuses a content type before any of the body is stored (the bucket's list of types). */
export type TypeCheck = (contentType: string) => void

export const DEFAULT_CACHE_SECONDS = 3600
// The text fields beside the file are small: the cache lifetime and the object's metadata.
const FORM_LIMITS = { files: 1, fields: 8, fieldSize: 64 * 1024, parts: 16, headerPairs: 20 }
// Room for the boundaries and those fields when a form declares its length.
const FORM_OVERHEAD = 64 * 1024
const CONTENT_TYPE = /^[\w.+-]+\/[\w.+-]+(\s*;\s*[\w.+-]+=("[^"\r\n]*"|[\w.+-]+))*$/

/** "3600", "max-age=3600" or a header value containing max-age. */
export function parseCacheControl(value: string | null | undefined): number {
  if (value === null || value === undefined || value.trim() === '') return DEFAULT_CACHE_SECONDS
  const match = /^\s*(\d{1,10})\s*$/.exec(value) ?? /(?:^|[\s,])max-age=(\d{1,10})(?:$|[\s,])/.exec(value)
  if (!match) throw storageError(400, 'InvalidRequest', 'Invalid cache control value')
  return Number(match[1])
}

export function checkContentType(value: string): string {
  if (!CONTENT_TYPE.test(value)) throw storageError(400, 'InvalidRequest', 'Invalid content type')
  return value
}

const unreadableForm = () => storageError(400, 'InvalidRequest', 'The multipart body could not be read')

/** Streams a multipart form's first file into the store, with the form's cache lifetime. */
function storeFormFile(
  c: Context,
  blobs: BlobStore,
  maxBytes: number,
  checkType: TypeCheck,
): Promise<StoredUpload> {
  const incoming = (c.env as HttpBindings).incoming
  return new Promise((resolve, reject) => {
    let settled = false
    let stored: Promise<StoredBlob> | null = null
    let contentType = ''
    let cacheField: string | undefined
    const parser = Busboy({ headers: { 'content-type': c.req.header('content-type')! }, limits: FORM_LIMITS })
    const fail = (err: unknown) => {
      if (settled) return
      settled = true
      // The rest of the body is left unread; the server discards it after the answer.
      incoming.unpipe(parser)
      stored?.then((blob) => blobs.remove(blob.version)).catch(() => undefined)
      reject(err)
    }
    parser.on('field', (name, value) => {
      if (name === 'cacheControl') cacheField = value
    })
    parser.on('file', (_field, file, _name, _encoding, mimeType) => {
      if (stored || settled) return void file.resume()
      try {
        contentType = checkContentType(mimeType || 'application/octet-stream')
        checkType(contentType)
      } catch (err) {
        file.resume()
        return fail(err)
      }
      stored = blobs.writeFrom(file, maxBytes, tooLarge)
      stored.catch(fail)
    })
    parser.on('error', () => fail(unreadableForm()))
    parser.on('finish', () => {
      if (!stored) return fail(storageError(400, 'InvalidRequest', 'The form carries no file'))
      stored.then((blob) => {
        if (settled) return
        try {
          const cacheSeconds = parseCacheControl(cacheField ?? c.req.header('cache-control'))
          settled = true
          resolve({ blob, contentType, cacheSeconds })
        } catch (err) {
          fail(err)
        }
      }, fail)
    })
    incoming.on('error', fail)
    incoming.pipe(parser)
  })
}

/**
 * Streams an upload as the client library sends it, a multipart form with one file or raw bytes,
 * into the blob store: the type is checked before any byte is stored, and the body stops at
 * `maxBytes`, whether its length was declared or not.
 */
export async function storeUpload(
  c: Context,
  blobs: BlobStore,
  maxBytes: number,
  checkType: TypeCheck,
): Promise<StoredUpload> {
  const type = c.req.header('content-type') ?? ''
  const form = /^multipart\/form-data/i.test(type)
  const declared = Number(c.req.header('content-length'))
  if (declared > maxBytes + (form ? FORM_OVERHEAD : 0)) throw tooLarge()
  if (form) return storeFormFile(c, blobs, maxBytes, checkType)
  const contentType = checkContentType(type || 'application/octet-stream')
  checkType(contentType)
  const cacheSeconds = parseCacheControl(c.req.header('cache-control'))
  // Read without destroying the request when the store stops early, so the answer still goes out.
  const body = (c.env as HttpBindings).incoming.iterator({ destroyOnReturn: false })
  return { blob: await blobs.writeFrom(body, maxBytes, tooLarge), contentType, cacheSeconds }
}

/** Whether a content type is among a bucket's allowed ones ("image/*" style wildcards). */
export function contentTypeAllowed(contentType: string, allowed: string[] | null): boolean {
  if (!allowed || allowed.length === 0) return true
  const base = contentType.split(';')[0]!.trim().toLowerCase()
  return allowed.some((pattern) => {
    const p = pattern.trim().toLowerCase()
    return p.endsWith('/*') ? base.startsWith(p.slice(0, -1)) : base === p
  })
}
