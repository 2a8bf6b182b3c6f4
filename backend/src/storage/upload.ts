import type { Context } from 'hono'
import { readLimitedBody } from '../http/body'
import { storageError, tooLarge } from './errors'

export interface Upload {
  bytes: Uint8Array
  contentType: string
  /** Seconds a cache may keep the object. */
  cacheSeconds: number
}

export const DEFAULT_CACHE_SECONDS = 3600
// Room for the multipart boundaries and the small text fields around the file.
const MULTIPART_OVERHEAD = 64 * 1024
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

/** Reads an upload as the client library sends it: a multipart form with one file, or raw bytes. */
export async function readUpload(c: Context, maxBytes: number): Promise<Upload> {
  const type = c.req.header('content-type') ?? ''
  if (/^multipart\/form-data/i.test(type)) {
    const raw = await readLimitedBody(c.req.raw, maxBytes + MULTIPART_OVERHEAD, tooLarge)
    let form: FormData
    try {
      form = await new Response(raw, { headers: { 'content-type': type } }).formData()
    } catch {
      throw storageError(400, 'InvalidRequest', 'The multipart body could not be read')
    }
    let file: File | null = null
    for (const [, value] of form.entries()) {
      if (typeof value !== 'string') {
        file = value
        break
      }
    }
    if (!file) throw storageError(400, 'InvalidRequest', 'The form carries no file')
    if (file.size > maxBytes) throw tooLarge()
    const cacheField = form.get('cacheControl')
    return {
      bytes: new Uint8Array(await file.arrayBuffer()),
      contentType: checkContentType(file.type || 'application/octet-stream'),
      cacheSeconds: parseCacheControl(
        typeof cacheField === 'string' ? cacheField : c.req.header('cache-control'),
      ),
    }
  }
  const bytes = await readLimitedBody(c.req.raw, maxBytes, tooLarge)
  return {
    bytes,
    contentType: checkContentType(type || 'application/octet-stream'),
    cacheSeconds: parseCacheControl(c.req.header('cache-control')),
  }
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
