import { timingSafeEqual } from 'node:crypto'
import type { Context } from 'hono'
import type { AppContext, Keys } from '../context'
import { anonCaller, CALLER_ROLES, serviceCaller, type Caller, type CallerRole } from '../roles'
import { checkTokenTimes, TokenRefused, verifyHs256Signature, type TokenClaims } from './access-token'
import { HttpError } from './errors'

export type CallerFailure = 'missing_key' | 'invalid_key' | 'invalid_token' | 'expired_token'

/** Why a request was refused; the body is the gateway's and REST's shape, areas may reshape it. */
export class CallerError extends HttpError {
  constructor(
    readonly reason: CallerFailure,
    message: string,
  ) {
    super(401, callerErrorBody(reason, message))
    this.name = 'CallerError'
  }
}

function callerErrorBody(reason: CallerFailure, message: string): Record<string, unknown> {
  switch (reason) {
    case 'missing_key':
      return { message, hint: 'No `apikey` request header or url param was found.' }
    case 'invalid_key':
      return { message, hint: 'Double check the provided API key.' }
    case 'invalid_token':
      return { code: 'PGRST301', message, details: null, hint: null }
    case 'expired_token':
      return { code: 'PGRST303', message, details: null, hint: null }
  }
}

/** Compares a presented key with the secret service key without leaking where they differ. */
export function isServiceKey(value: string, ctx: AppContext): boolean {
  const a = Buffer.from(value)
  const b = Buffer.from(ctx.keys.serviceKey)
  return a.length === b.length && timingSafeEqual(a, b)
}

// A client sends the same token with every request until it refreshes: one whose signature passed
// is remembered by its exact text, so later requests only check its times. The oldest goes first.
const REMEMBERED_TOKENS = 1024
const signedTokens = new WeakMap<Keys, Map<string, TokenClaims>>()

function signedClaims(token: string, keys: Keys): TokenClaims {
  let known = signedTokens.get(keys)
  if (!known) {
    known = new Map()
    signedTokens.set(keys, known)
  }
  let claims = known.get(token)
  if (!claims) {
    claims = verifyHs256Signature(token, keys.jwtSecret)
    if (known.size >= REMEMBERED_TOKENS) known.delete(known.keys().next().value!)
    known.set(token, claims)
  }
  return claims
}

/**
 * Verifies an access token (HS256 with the signing secret) and answers its claims, which are
 * shared with every other request of the same token and must not be changed.
 */
export async function verifyAccessToken(token: string, ctx: AppContext): Promise<TokenClaims> {
  try {
    const claims = signedClaims(token, ctx.keys)
    checkTokenTimes(claims)
    return claims
  } catch (err) {
    if (err instanceof TokenRefused && err.expired) throw new CallerError('expired_token', 'JWT expired')
    throw new CallerError('invalid_token', 'JWT could not be verified')
  }
}

/** The caller of a verified token: its role claim decides the database role. */
export async function callerFromToken(token: string, ctx: AppContext): Promise<Caller> {
  if (isServiceKey(token, ctx)) return serviceCaller()
  if (token === ctx.keys.publishableKey) return anonCaller()
  const claims = await verifyAccessToken(token, ctx)
  const role = typeof claims.role === 'string' ? claims.role : ''
  if (!CALLER_ROLES.has(role)) throw new CallerError('invalid_token', 'JWT role is not allowed')
  return {
    role: role as CallerRole,
    claims,
    userId: typeof claims.sub === 'string' ? claims.sub : null,
    token,
  }
}

export function bearerToken(authorization: string | undefined): string | null {
  if (!authorization) return null
  const match = /^Bearer\s+(\S+)\s*$/i.exec(authorization)
  return match?.[1] ?? null
}

/** Checks that a request's key (apikey header or query) is one of ours. */
export function checkApiKey(apikey: string | undefined, ctx: AppContext): string {
  if (!apikey) throw new CallerError('missing_key', 'No API key found in request')
  if (apikey !== ctx.keys.publishableKey && !isServiceKey(apikey, ctx)) {
    throw new CallerError('invalid_key', 'Invalid API key')
  }
  return apikey
}

/** The key the request carries: its apikey header, else its apikey query parameter. */
const apikeyOf = (c: Context): string | undefined => c.req.header('apikey') ?? c.req.query('apikey')

/** The key the request carries, which must be one of ours. */
export function requireApiKey(c: Context, ctx: AppContext): string {
  return checkApiKey(apikeyOf(c), ctx)
}

/** Checks a request's key, then its Authorization header, and answers who is calling. */
export async function callerOf(
  apikey: string | undefined,
  authorization: string | undefined,
  ctx: AppContext,
): Promise<Caller> {
  const key = checkApiKey(apikey, ctx)
  const token = bearerToken(authorization)
  if (token) return callerFromToken(token, ctx)
  return isServiceKey(key, ctx) ? serviceCaller() : anonCaller()
}

/** Checks the key the request carries, then the bearer token, and answers who is calling. */
export function resolveCaller(c: Context, ctx: AppContext): Promise<Caller> {
  return callerOf(apikeyOf(c), c.req.header('authorization'), ctx)
}
