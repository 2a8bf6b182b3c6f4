import { isAbsolute, relative, resolve } from 'node:path'

export class ObjectNameError extends Error {
  override name = 'ObjectNameError'
}

const BUCKET_ID = /^[a-z0-9][a-z0-9_-]{0,62}$/
const MAX_NAME_BYTES = 1024
// C0 controls, DEL and the C1 controls.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/

export function checkBucketId(id: string): string {
  if (!BUCKET_ID.test(id)) throw new ObjectNameError('Invalid bucket name')
  return id
}

/** An object key inside a bucket: relative, no dot segments, no control characters, no backslashes. */
export function checkObjectName(name: string): string {
  if (name === '') throw new ObjectNameError('Object name is empty')
  if (Buffer.byteLength(name) > MAX_NAME_BYTES) throw new ObjectNameError('Object name is too long')
  if (CONTROL.test(name)) throw new ObjectNameError('Object name contains control characters')
  if (name.includes('\\')) throw new ObjectNameError('Object name contains a backslash')
  if (name.startsWith('/') || /^[A-Za-z]:/.test(name))
    throw new ObjectNameError('Object name must be relative')
  const segments = name.split('/')
  if (segments.some((s) => s === '')) throw new ObjectNameError('Object name contains an empty segment')
  if (segments.some((s) => s === '.' || s === '..'))
    throw new ObjectNameError('Object name contains a dot segment')
  return name
}

/** Decodes a percent-encoded key taken from a request path, then checks it. */
export function objectNameFromPath(encoded: string): string {
  let name: string
  try {
    name = decodeURIComponent(encoded)
  } catch {
    throw new ObjectNameError('Object name is not valid percent-encoding')
  }
  return checkObjectName(name)
}

/** Joins a file name under a root folder, refusing anything that would land outside it. */
export function pathInside(root: string, ...parts: string[]): string {
  const base = resolve(root)
  const full = resolve(base, ...parts)
  const rel = relative(base, full)
  if (rel === '' || rel.startsWith('..') || isAbsolute(rel))
    throw new ObjectNameError('Path leaves the storage folder')
  return full
}
