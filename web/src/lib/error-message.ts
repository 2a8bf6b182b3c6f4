import type { refusals } from '@/locales/en/refusals'
import { translate } from './texts'
import { textLimitFailure } from './text-limits'

type Refusal = keyof typeof refusals

/**
 * Refusals the backend names by a code: the database's (SQLSTATE), the REST layer's (PGRST…) and
 * the sign-in service's. Their own messages are English and name tables and rules, so each known
 * code is told in the reader's language; any other error keeps its message, which for our own
 * procedures is written for people to read.
 */
const REFUSALS: Record<string, Refusal> = {
  '42501': 'notAllowed',
  PGRST116: 'notFound',
  '23505': 'alreadyExists',
  '23503': 'missingReference',
  '23514': 'invalidValue',
  '22P02': 'invalidValue',
  '23502': 'missingValue',
  '22001': 'tooLong',
  '57014': 'timedOut',
  PGRST000: 'unavailable',
  PGRST001: 'unavailable',
  PGRST002: 'unavailable',
  database_unavailable: 'unavailable',
  PGRST301: 'sessionExpired',
  PGRST303: 'sessionExpired',
  bad_jwt: 'sessionExpired',
  session_not_found: 'sessionExpired',
  refresh_token_not_found: 'sessionExpired',
  refresh_token_already_used: 'sessionExpired',
  invalid_credentials: 'invalidCredentials',
  email_not_confirmed: 'emailNotConfirmed',
  user_already_exists: 'userAlreadyExists',
  email_exists: 'userAlreadyExists',
  weak_password: 'weakPassword',
  same_password: 'samePassword',
  otp_expired: 'linkExpired',
  over_request_rate_limit: 'tooManyRequests',
  over_email_send_rate_limit: 'tooManyRequests',
}

/**
 * The text to show for an error: a text the server found too long, with its limit, or a known
 * refusal, in the reader's language; else the error's own message; else empty.
 */
export function errorMessage(error: unknown): string {
  if (typeof error !== 'object' || error === null) return ''
  const limit = textLimitFailure(error, translate)
  if (limit) return limit
  const { code, message } = error as { code?: unknown; message?: unknown }
  const refusal = typeof code === 'string' ? REFUSALS[code] : undefined
  if (refusal) return translate(`refusals.${refusal}`)
  return typeof message === 'string' ? message : ''
}
