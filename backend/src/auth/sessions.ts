import { createHmac } from 'node:crypto'
import type { AppContext } from '../context'
import type { Database } from '../db/database'
import type { Queryable } from '../db/queryable'
import { signHs256 } from '../http/access-token'
import { authError } from './errors'
import { randomToken, sha256Hex } from './secrets'
import { settledAttempt, type SignInAttempt } from './sign-in-limits'
import { findUserById, identitiesOf, userJson, userObject, type IdentityRow, type UserRow } from './users'

export type SignInMethod = 'password' | 'otp' | 'recovery' | 'oauth'

export interface SessionResponse {
  access_token: string
  token_type: 'bearer'
  expires_in: number
  expires_at: number
  refresh_token: string
  user: Record<string, unknown>
}

interface SessionRow {
  id: string
  amr: { method: string; timestamp: number }[]
  created_at: string
}

function signAccessToken(
  ctx: AppContext,
  user: UserRow,
  session: SessionRow,
  now: number,
): { token: string; expiresAt: number } {
  const expiresAt = now + ctx.config.jwtExpirySeconds
  const token = signHs256(
    {
      email: user.email,
      phone: '',
      app_metadata: user.raw_app_meta_data,
      user_metadata: user.raw_user_meta_data,
      role: user.role,
      aal: 'aal1',
      amr: session.amr,
      session_id: session.id,
      is_anonymous: false,
      iss: `${ctx.publicUrl}/auth/v1`,
      sub: user.id,
      aud: user.aud,
      iat: now,
      exp: expiresAt,
    },
    ctx.keys.jwtSecret,
  )
  return { token, expiresAt }
}

/**
 * Seconds a traded refresh token may come back from its session (two windows refreshing at the
 * same moment), as with the hosted service's default reuse interval.
 */
export const REFRESH_REUSE_SECONDS = 10

/**
 * The token a refresh token is traded for, derived from it with the server's secret: a second
 * trade within the reuse interval answers the same successor without any token kept in clear.
 */
function successorOf(ctx: AppContext, refreshToken: string): string {
  return createHmac('sha256', ctx.keys.jwtSecret)
    .update(`refresh-successor:${refreshToken}`)
    .digest('base64url')
}

async function insertRefreshToken(
  db: Queryable,
  sessionId: string,
  userId: string,
  parentHash: string,
  token: string,
): Promise<void> {
  await db.query(
    'insert into auth.refresh_tokens (token_hash, session_id, user_id, parent_hash) values ($1, $2, $3, $4)',
    [sha256Hex(token), sessionId, userId, parentHash],
  )
}

function sessionResponse(
  ctx: AppContext,
  user: UserRow,
  userObject: Record<string, unknown>,
  session: SessionRow,
  refreshToken: string,
): SessionResponse {
  const now = Math.floor(Date.now() / 1000)
  const { token, expiresAt } = signAccessToken(ctx, user, session, now)
  return {
    access_token: token,
    token_type: 'bearer',
    expires_in: ctx.config.jwtExpirySeconds,
    expires_at: expiresAt,
    refresh_token: refreshToken,
    user: userObject,
  }
}

/**
 * Starts a session for a user who has just proven who they are: the session, its refresh token,
 * the time of the sign-in and, after a password, the settled attempt are one statement, which
 * answers the user as signed in with its identities.
 */
export async function startSession(
  db: Queryable,
  ctx: AppContext,
  userId: string,
  method: SignInMethod,
  attempt?: SignInAttempt,
): Promise<SessionResponse> {
  const amr = [{ method, timestamp: Math.floor(Date.now() / 1000) }]
  const refreshToken = randomToken()
  const { rows } = await db.query<{ u: UserRow; s: SessionRow; identities: IdentityRow[] }>(
    `with signed_in as (update auth.users set last_sign_in_at = now() where id = $1 returning *),
          session as (insert into auth.sessions (user_id, amr) select id, $2::jsonb from signed_in returning *),
          refresh as (insert into auth.refresh_tokens (token_hash, session_id, user_id)
                      select $3::text, id, user_id from session),
          ${settledAttempt('$4::text', '$5::text')}
     select to_jsonb(u) as u, to_jsonb(s) as s, ${identitiesOf('u.id')} as identities
       from signed_in u, session s`,
    [
      userId,
      JSON.stringify(amr),
      sha256Hex(refreshToken),
      attempt?.account ?? null,
      attempt?.address ?? null,
    ],
  )
  // The account was deleted since it proved who it is.
  if (!rows[0]) throw authError(404, 'user_not_found', 'User not found')
  const { u, s: session, identities } = rows[0]
  return sessionResponse(ctx, u, userObject(u, identities), session, refreshToken)
}

/**
 * Trades a refresh token for a new pair. Each token works once: one that comes back after the
 * reuse interval, or after its successor was traded too, has leaked, so the whole session ends
 * (and that must stick, hence its own commit). Within the interval, while the successor is still
 * the session's current token, the same successor is answered again.
 */
export async function refreshSession(
  db: Database,
  ctx: AppContext,
  refreshToken: string,
): Promise<SessionResponse> {
  const hash = sha256Hex(refreshToken)
  const successor = successorOf(ctx, refreshToken)
  const outcome = await db.asOwner(async (client): Promise<SessionResponse | 'not_found' | 'reused'> => {
    const { rows } = await client.query<{
      revoked: boolean
      recent: boolean
      session_id: string
      user_id: string
    }>(
      `select revoked, updated_at > now() - make_interval(secs => $2) as recent, session_id, user_id
         from auth.refresh_tokens where token_hash = $1 for update`,
      [hash, REFRESH_REUSE_SECONDS],
    )
    const row = rows[0]
    if (!row) return 'not_found'
    const user = await findUserById(client, row.user_id)
    if (!user) return 'not_found'
    if (row.revoked) {
      const { rowCount } = row.recent
        ? await client.query(
            'select 1 from auth.refresh_tokens where token_hash = $1 and session_id = $2 and not revoked',
            [sha256Hex(successor), row.session_id],
          )
        : { rowCount: 0 }
      if (!rowCount) {
        await client.query('delete from auth.sessions where id = $1', [row.session_id])
        return 'reused'
      }
      const session = await touchSession(client, row.session_id)
      return sessionResponse(ctx, user, await userJson(client, user), session, successor)
    }
    await client.query(
      'update auth.refresh_tokens set revoked = true, updated_at = now() where token_hash = $1',
      [hash],
    )
    const session = await touchSession(client, row.session_id)
    await insertRefreshToken(client, session.id, user.id, hash, successor)
    return sessionResponse(ctx, user, await userJson(client, user), session, successor)
  })
  if (outcome === 'not_found') {
    throw authError(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found')
  }
  if (outcome === 'reused')
    throw authError(400, 'refresh_token_already_used', 'Invalid Refresh Token: Already Used')
  return outcome
}

async function touchSession(db: Queryable, sessionId: string): Promise<SessionRow> {
  const { rows } = await db.query<{ s: SessionRow }>(
    'update auth.sessions set updated_at = now() where id = $1 returning to_jsonb(sessions.*) as s',
    [sessionId],
  )
  return rows[0]!.s
}

export async function sessionExists(db: Queryable, sessionId: string): Promise<boolean> {
  const { rowCount } = await db.query('select 1 from auth.sessions where id = $1', [sessionId])
  return (rowCount ?? 0) > 0
}

export type SignOutScope = 'global' | 'local' | 'others'

/** Ends sessions; their refresh tokens go with them. Access tokens run out on their own. */
export async function endSessions(
  db: Queryable,
  userId: string,
  sessionId: string,
  scope: SignOutScope,
): Promise<void> {
  if (scope === 'global') await db.query('delete from auth.sessions where user_id = $1', [userId])
  else if (scope === 'local') await db.query('delete from auth.sessions where id = $1', [sessionId])
  else await db.query('delete from auth.sessions where user_id = $1 and id <> $2', [userId, sessionId])
}
