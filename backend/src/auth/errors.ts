import type { ContentfulStatusCode } from 'hono/utils/http-status'
import { HttpError, UNAVAILABLE_MESSAGE } from '../http/errors'

export const API_VERSION_HEADER = 'x-supabase-api-version'
export const API_VERSION = '2024-01-01'

/**
 * A refusal as the client library reads it: the machine code in `code` (and `error_code` for
 * older readers) and the text in `msg`, which the sign-in forms show as it stands.
 */
export function authError(
  status: ContentfulStatusCode,
  code: string,
  msg: string,
  extra: Record<string, unknown> = {},
): HttpError {
  return new HttpError(
    status,
    { code, error_code: code, msg, ...extra },
    { [API_VERSION_HEADER]: API_VERSION },
  )
}

export const invalidCredentials = () => authError(400, 'invalid_credentials', 'Invalid login credentials')
export const databaseUnavailable = () => authError(503, 'unexpected_failure', UNAVAILABLE_MESSAGE)
export const validationFailed = (msg: string) => authError(400, 'validation_failed', msg)
