import { createHmac, timingSafeEqual } from 'node:crypto'

export type TokenClaims = Record<string, unknown>

/** Why a token was refused: only an expired one is told apart, the rest are all "invalid". */
export class TokenRefused extends Error {
  constructor(readonly expired: boolean) {
    super(expired ? 'token expired' : 'token invalid')
    this.name = 'TokenRefused'
  }
}

function decodeJson(part: string): unknown {
  try {
    return JSON.parse(Buffer.from(part, 'base64url').toString('utf8')) as unknown
  } catch {
    return null
  }
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

// The header every token of this backend carries, in the order it has always been written.
const HS256_HEADER = Buffer.from(JSON.stringify({ alg: 'HS256', typ: 'JWT' })).toString('base64url')

/**
 * Signs claims as an HS256 token with node's own HMAC, synchronously: every sign-in and refresh
 * signs one, and Web Crypto would send each through the thread pool and back.
 */
export function signHs256(claims: TokenClaims, secret: Uint8Array): string {
  const signed = `${HS256_HEADER}.${Buffer.from(JSON.stringify(claims)).toString('base64url')}`
  return `${signed}.${createHmac('sha256', secret).update(signed).digest('base64url')}`
}

/**
 * Checks an HS256 token's signature with node's own HMAC and answers its claims, without looking
 * at their times: every request does this, and node answers in a few microseconds where Web
 * Crypto takes a round trip through the thread pool. The signature is compared as the exact text
 * it must be, so no other spelling of the same bytes passes.
 */
export function verifyHs256Signature(token: string, secret: Uint8Array): TokenClaims {
  const parts = token.split('.')
  if (parts.length !== 3) throw new TokenRefused(false)
  const [header = '', payload = '', signature = ''] = parts
  const expected = Buffer.from(
    createHmac('sha256', secret).update(`${header}.${payload}`).digest('base64url'),
  )
  const given = Buffer.from(signature)
  if (given.length !== expected.length || !timingSafeEqual(given, expected)) throw new TokenRefused(false)
  const head = decodeJson(header)
  if (!isObject(head) || head.alg !== 'HS256') throw new TokenRefused(false)
  const claims = decodeJson(payload)
  if (!isObject(claims)) throw new TokenRefused(false)
  const { exp, nbf } = claims
  if (exp !== undefined && typeof exp !== 'number') throw new TokenRefused(false)
  if (nbf !== undefined && typeof nbf !== 'number') throw new TokenRefused(false)
  return claims
}

/** Refuses claims outside their time: not yet valid (`nbf`) or expired (`exp`). */
export function checkTokenTimes(claims: TokenClaims, nowSeconds = Date.now() / 1000): void {
  const { exp, nbf } = claims as { exp?: number; nbf?: number }
  if (nbf !== undefined && nbf > nowSeconds) throw new TokenRefused(false)
  if (exp !== undefined && exp <= nowSeconds) throw new TokenRefused(true)
}
