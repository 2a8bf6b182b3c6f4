import type { Queryable } from '../db/queryable'
import { randomToken, sha256Hex } from './secrets'

export type OneTimeTokenType = 'signup' | 'magiclink' | 'recovery'

const LIFETIME_SECONDS: Record<OneTimeTokenType, number> = {
  signup: 24 * 3600,
  magiclink: 3600,
  recovery: 3600,
}

export interface PkceChallenge {
  codeChallenge: string
  codeChallengeMethod: 's256' | 'plain'
}

export interface ConsumedToken {
  userId: string
  type: OneTimeTokenType
  redirectTo: string | null
  pkce: PkceChallenge | null
}

/**
 * Issues the token an e-mail link carries. A new link of the same kind replaces the older one,
 * so only the latest mail works.
 */
export async function issueOneTimeToken(
  db: Queryable,
  userId: string,
  type: OneTimeTokenType,
  redirectTo: string | null,
  pkce: PkceChallenge | null,
): Promise<string> {
  const token = randomToken()
  await db.query('delete from auth.one_time_tokens where user_id = $1 and token_type = $2', [userId, type])
  await db.query(
    `insert into auth.one_time_tokens (user_id, token_type, token_hash, redirect_to, code_challenge, code_challenge_method, expires_at)
     values ($1, $2, $3, $4, $5, $6, now() + make_interval(secs => $7))`,
    [
      userId,
      type,
      sha256Hex(token),
      redirectTo,
      pkce?.codeChallenge ?? null,
      pkce?.codeChallengeMethod ?? null,
      LIFETIME_SECONDS[type],
    ],
  )
  return token
}

/**
 * Uses up a link's token. `types` lists the kinds the caller accepts ("email" links stand for a
 * confirmation or a sign-in link). Answers null for an unknown, used, expired or other-kind token.
 */
export async function consumeOneTimeToken(
  db: Queryable,
  token: string,
  types: readonly OneTimeTokenType[],
): Promise<ConsumedToken | null> {
  const { rows } = await db.query<{
    user_id: string
    token_type: OneTimeTokenType
    redirect_to: string | null
    code_challenge: string | null
    code_challenge_method: 's256' | 'plain' | null
    expired: boolean
  }>(
    `delete from auth.one_time_tokens
      where token_hash = $1 and token_type = any($2)
      returning user_id, token_type, redirect_to, code_challenge, code_challenge_method, expires_at < now() as expired`,
    [sha256Hex(token), types],
  )
  const row = rows[0]
  if (!row || row.expired) return null
  return {
    userId: row.user_id,
    type: row.token_type,
    redirectTo: row.redirect_to,
    pkce:
      row.code_challenge && row.code_challenge_method
        ? { codeChallenge: row.code_challenge, codeChallengeMethod: row.code_challenge_method }
        : null,
  }
}
