import type { PostgrestError, PostgrestResponse, PostgrestSingleResponse } from '@supabase/supabase-js'
import type { translation } from '@/locales/en/translation'
import { i18n } from './i18n'

/** What the app says when a write of one kind is refused: a key of the refusal texts. */
export type Refusal = keyof typeof translation.errors.refused

/**
 * A write the row rules refused. A refused update or delete matches no row and the backend answers
 * success with nothing changed; a refused insert, or a single row asked back that is not there,
 * answers in the database's words. Either way the person is told in the app's.
 */
export class RefusedWriteError extends Error {
  constructor(refusal: Refusal) {
    super(i18n.t(`errors.refused.${refusal}`))
    this.name = 'RefusedWriteError'
  }
}

// A single row asked back that the write did not give (PostgREST), and a row rule's refusal (Postgres).
const REFUSAL_CODES = new Set(['PGRST116', '42501'])

function refusedOrFailed(error: PostgrestError, refusal: Refusal): Error {
  return REFUSAL_CODES.has(error.code) ? new RefusedWriteError(refusal) : error
}

/** The rows a write changed, read back; none changed is the refusal. */
export async function changedRows<T>(
  write: PromiseLike<PostgrestResponse<T>>,
  refusal: Refusal,
): Promise<T[]> {
  const { data, error } = await write
  if (error) throw refusedOrFailed(error, refusal)
  if (data.length === 0) throw new RefusedWriteError(refusal)
  return data
}

/** The one row a write changed, asked back as a single row: none answers PGRST116, the refusal. */
export async function changedRow<T>(
  write: PromiseLike<PostgrestSingleResponse<T>>,
  refusal: Refusal,
): Promise<T> {
  const { data, error } = await write
  if (error) throw refusedOrFailed(error, refusal)
  return data
}
