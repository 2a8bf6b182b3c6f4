import type { ContentfulStatusCode } from 'hono/utils/http-status'
import { HttpError, UNAVAILABLE_MESSAGE } from '../http/errors'

/** Failures in the storage service's own shape: `{ statusCode, error, message }`. */
export function storageError(status: ContentfulStatusCode, error: string, message: string): HttpError {
  return new HttpError(status, { statusCode: String(status), error, message })
}

export const objectNotFound = () => storageError(404, 'not_found', 'Object not found')
export const bucketNotFound = () => storageError(404, 'Bucket not found', 'Bucket not found')
export const tooLarge = () =>
  storageError(413, 'Payload too large', 'The object exceeded the maximum allowed size')
export const databaseUnavailable = () => storageError(503, 'DatabaseUnavailable', UNAVAILABLE_MESSAGE)
export const refusedByRules = () =>
  storageError(403, 'Unauthorized', 'new row violates row-level security policy')

/** Maps the database's refusals (row rules, duplicates) onto storage answers. */
export function fromDatabase(err: unknown): never {
  const code = (err as { code?: unknown }).code
  if (code === '42501') throw refusedByRules()
  if (code === '23505') throw storageError(409, 'Duplicate', 'The resource already exists')
  throw err
}
