import type { Context } from 'hono'
import type { AppContext } from '../context'
import type { Queryable } from '../db/queryable'
import { bearerToken, CallerError, isServiceKey, verifyAccessToken } from '../http/caller'
import { authError } from './errors'
import { sessionExists } from './sessions'
import { findUserById, type UserRow } from './users'

export interface SignedInCaller {
  user: UserRow
  sessionId: string
}

/** The user behind the request's access token, with a session that has not been signed out. */
export async function currentUser(c: Context, ctx: AppContext, db: Queryable): Promise<SignedInCaller> {
  const token = bearerToken(c.req.header('authorization'))
  if (!token || token === ctx.keys.publishableKey || isServiceKey(token, ctx)) {
    throw authError(401, 'no_authorization', 'This endpoint requires a valid Bearer token')
  }
  let sub: unknown
  let sessionId: unknown
  try {
    const payload = await verifyAccessToken(token, ctx)
    sub = payload.sub
    sessionId = payload.session_id
  } catch (err) {
    if (!(err instanceof CallerError)) throw err
    const why = err.reason === 'expired_token' ? 'token is expired' : 'unable to parse or verify signature'
    throw authError(403, 'bad_jwt', `invalid JWT: ${why}`)
  }
  if (typeof sub !== 'string' || typeof sessionId !== 'string') {
    throw authError(403, 'bad_jwt', 'invalid JWT: missing sub or session_id claim')
  }
  if (!(await sessionExists(db, sessionId))) {
    throw authError(403, 'session_not_found', 'Session from session_id claim in JWT does not exist')
  }
  const user = await findUserById(db, sub)
  if (!user) throw authError(403, 'user_not_found', 'User from sub claim in JWT does not exist')
  return { user, sessionId }
}
