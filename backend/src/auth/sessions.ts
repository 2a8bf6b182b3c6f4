import { createHmac } from 'node:crypto'
import { SignJWT } from 'jose'
import type { AppContext } from '../context'
import type { Database } from '../db/database'
import type { Queryable } from '../db/queryable'
import { authError } from './errors'
import { randomToken, sha256Hex } from './secrets'
import { findUserById, markSignedIn, userJson, type UserRow } from './users'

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

async function signAccessToken(
  ctx: AppContext,
  user: UserRow,
  session: SessionRow,
  now: number,
): Promise<{ token: string; expiresAt: number }> {
  const expiresAt = now + ctx.config.jwtExpirySeconds
  const token = await new SignJWT({
    email: user.email,
    phone: '',
    app_metadata: user.raw_app_meta_data,
    user_metadata: user.raw_user_meta_data,
    role: user.role,
    aal: 'aal1',
    amr: session.amr,
    session_id: session.id,
    is_anonymous: false,
  })
    .setProtectedHeader({ alg: 'HS256', typ: 'JWT' })
    .setIssuer(`${ctx.publicUrl}/auth/v1`)
    .setSubject(user.id)
    .setAudience(user.aud)
    .setIssuedAt(now)
    .setExpirationTime(expiresAt)
    .sign(ctx.keys.jwtSecret)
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

async function newRefreshToken(
  db: Queryable,
  session: SessionRow,
  userId: string,
  parentHash: string | null,
  token = randomToken(),
) {
  await db.query(
    'insert into auth.refresh_tokens (token_hash, session_id, user_id, parent_hash) values ($1, $2, $3, $4)',
    [sha256Hex(token), session.id, userId, parentHash],
  )
  return token
}

async function sessionResponse(
  db: Queryable,
  ctx: AppContext,
  user: UserRow,
  session: SessionRow,
  refreshToken: string,
): Promise<SessionResponse> {
  const now = Math.floor(Date.now() / 1000)
  const { token, expiresAt } = await signAccessToken(ctx, user, session, now)
  return {
    access_token: token,
    token_type: 'bearer',
    expires_in: ctx.config.jwtExpirySeconds,
    expires_at: expiresAt,
    refresh_token: refreshToken,
    user: await userJson(db, user),
  }
}

/** Starts a session for a user who has just proven who they are. */
export async function startSession(
  db: Queryable,
  ctx: AppContext,
  user: UserRow,
  method: SignInMethod,
): Promise<SessionResponse> {
  const amr = [{ method, timestamp: Math.floor(Date.now() / 1000) }]
  const { rows } = await db.query<{ s: SessionRow }>(
    'insert into auth.sessions (user_id, amr) values ($1, $2) returning to_jsonb(sessions.*) as s',
    [user.id, JSON.stringify(amr)],
  )
  const session = rows[0]!.s
  await markSignedIn(db, user.id)
  const signedIn = (await findUserById(db, user.id))!
  const refreshToken = await newRefreshToken(db, session, user.id, null)
  return sessionResponse(db, ctx, signedIn, session, refreshToken)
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
      return sessionResponse(client, ctx, user, await touchSession(client, row.session_id), successor)
    }
    await client.query(
      'update auth.refresh_tokens set revoked = true, updated_at = now() where token_hash = $1',
      [hash],
    )
    const session = await touchSession(client, row.session_id)
    const next = await newRefreshToken(client, session, user.id, hash, successor)
    return sessionResponse(client, ctx, user, session, next)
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
