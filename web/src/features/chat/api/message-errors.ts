import type { TFunction } from 'i18next'
import { errorMessage } from '@/lib/error-message'

/** The longest message the server stores, in characters. */
export const MAX_MESSAGE_LENGTH = 20_000

/**
 * What to tell about a message the server refused, in the user's language. The database's own
 * words name its tables and rules, so each kind of refusal gets a text of ours; other failures
 * (no connection, the texts our procedures raise for people to read) keep their own.
 */
export function messageFailureText(error: unknown, t: TFunction): string {
  const code = typeof error === 'object' && error !== null ? (error as { code?: unknown }).code : undefined
  if (code === '23514') return t('messages.tooLong', { count: MAX_MESSAGE_LENGTH })
  if (code === '42501') return t('messages.notAllowed')
  // A foreign key that no longer holds, or a single row asked for that is not there.
  if (code === '23503' || code === 'PGRST116') return t('messages.gone')
  if (typeof code === 'string' && /^(22|23)/.test(code)) return t('messages.rejected')
  return errorMessage(error) || t('errors.tryAgain')
}
