import { createHash } from 'node:crypto'
import type { SignInFailureLimits } from '../context'
import type { Queryable } from '../db/queryable'
import { HttpError } from '../http/errors'
import { API_VERSION, API_VERSION_HEADER } from './errors'
import { normaliseEmail } from './users'

export const FAILURE_WINDOW_SECONDS = 300

/** Who a password sign-in is for and where it comes from. */
export interface SignInAttempt {
  account: string
  address: string
}

export function signInAttempt(email: string, address: string): SignInAttempt {
  return { account: createHash('sha256').update(normaliseEmail(email)).digest('hex'), address }
}

/** The hosted service's answer to too many requests, with the seconds to wait. */
export function tooManyAttempts(retryAfterSeconds: number): HttpError {
  return new HttpError(
    429,
    {
      code: 'over_request_rate_limit',
      error_code: 'over_request_rate_limit',
      msg: 'Request rate limit reached',
    },
    { [API_VERSION_HEADER]: API_VERSION, 'Retry-After': String(retryAfterSeconds) },
  )
}

/**
 * Counts the attempt as failed before its password is checked, so attempts sent at the same
 * moment cannot all pass the limit, and refuses it once the account or the address is over its
 * limit: then no password is checked at all, a right one included. A window starts with the first
 * failure and ends FAILURE_WINDOW_SECONDS later.
 */
export async function beginAttempt(
  db: Queryable,
  attempt: SignInAttempt,
  limits: SignInFailureLimits,
): Promise<void> {
  const { rows } = await db.query<{
    scope: keyof SignInFailureLimits
    failures: number
    retry_after: number
  }>(
    `insert into auth.sign_in_failures as f (scope, key, failures)
     values ('account', $1, 1), ('address', $2, 1)
     on conflict (scope, key) do update
        set failures = case when f.window_started_at > now() - make_interval(secs => $3) then f.failures + 1 else 1 end,
            window_started_at = case when f.window_started_at > now() - make_interval(secs => $3)
                                     then f.window_started_at else now() end
     returning scope, failures,
               greatest(1, ceil(extract(epoch from f.window_started_at + make_interval(secs => $3) - now())))::int as retry_after`,
    [attempt.account, attempt.address, FAILURE_WINDOW_SECONDS],
  )
  const over = rows.filter((r) => r.failures > limits[r.scope])
  if (over.length > 0) throw tooManyAttempts(Math.max(...over.map((r) => r.retry_after)))
}

/**
 * What a right password settles, as the CTEs of a statement: the account starts again, and the
 * address gets back the attempt it spent. `account` and `address` are the SQL naming their keys.
 */
export function settledAttempt(account: string, address: string): string {
  return `settled_account as (delete from auth.sign_in_failures where scope = 'account' and key = ${account}),
     settled_address as (update auth.sign_in_failures set failures = greatest(failures - 1, 0)
                          where scope = 'address' and key = ${address})`
}

/** A right password, where no session follows (the address is not confirmed yet). */
export async function attemptSucceeded(db: Queryable, attempt: SignInAttempt): Promise<void> {
  await db.query(`with ${settledAttempt('$1', '$2')} select`, [attempt.account, attempt.address])
}
