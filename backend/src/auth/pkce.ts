import type { Queryable } from '../db/queryable'
import { authError } from './errors'
import type { PkceChallenge } from './one-time-tokens'
import { randomToken, sha256Base64Url, sha256Hex } from './secrets'

const CODE_LIFETIME_SECONDS = 300

/** The challenge of a request, when it started the code flow. */
export function readChallenge(challenge: unknown, method: unknown): PkceChallenge | null {
  if (typeof challenge !== 'string' || challenge === '') return null
  const m = typeof method === 'string' ? method.toLowerCase() : 'plain'
  if (m !== 's256' && m !== 'plain')
    throw authError(400, 'validation_failed', 'Code challenge method not supported')
  if (challenge.length < 43 || challenge.length > 128) {
    throw authError(400, 'validation_failed', 'Code challenge has to be between 43 and 128 characters')
  }
  return { codeChallenge: challenge, codeChallengeMethod: m }
}

/** Issues the code the caller exchanges (with its verifier) for a session. */
export async function issueAuthCode(
  db: Queryable,
  userId: string,
  pkce: PkceChallenge,
  authenticationMethod: string,
  providerType = '',
): Promise<string> {
  const code = randomToken()
  await db.query(
    `insert into auth.flow_state (user_id, auth_code_hash, code_challenge, code_challenge_method, authentication_method, provider_type, expires_at)
     values ($1, $2, $3, $4, $5, $6, now() + make_interval(secs => $7))`,
    [
      userId,
      sha256Hex(code),
      pkce.codeChallenge,
      pkce.codeChallengeMethod,
      authenticationMethod,
      providerType,
      CODE_LIFETIME_SECONDS,
    ],
  )
  return code
}

/** Uses up a code; answers whose it was when the verifier matches its challenge. */
export async function redeemAuthCode(db: Queryable, code: string, verifier: string): Promise<string> {
  const { rows } = await db.query<{
    user_id: string
    code_challenge: string
    code_challenge_method: 's256' | 'plain'
    expired: boolean
  }>(
    `delete from auth.flow_state where auth_code_hash = $1
     returning user_id, code_challenge, code_challenge_method, expires_at < now() as expired`,
    [sha256Hex(code)],
  )
  const row = rows[0]
  if (!row) throw authError(404, 'flow_state_not_found', 'invalid flow state, no valid flow state found')
  if (row.expired) throw authError(400, 'flow_state_expired', 'invalid flow state, flow state has expired')
  const expected = row.code_challenge_method === 's256' ? sha256Base64Url(verifier) : verifier
  if (expected !== row.code_challenge) {
    throw authError(403, 'bad_code_verifier', 'code challenge does not match previously saved code verifier')
  }
  return row.user_id
}
