import { SignJWT } from 'jose'
import { describe, expect, it } from 'vitest'
import { signHs256, verifyHs256Signature } from './access-token'

const secret = new TextEncoder().encode('a-secret-of-the-right-length-for-hs256-tokens')

describe('signing access tokens', () => {
  it.each([
    { name: 'plain claims', claims: { sub: 'u1', role: 'authenticated', iat: 1, exp: 2 } },
    {
      name: 'nested and non-ASCII claims',
      claims: { user_metadata: { full_name: 'Zoë «Ada» 李' }, amr: [{ method: 'password', timestamp: 3 }] },
    },
  ])('writes the same token as a JOSE library for $name, and it verifies', async ({ claims }) => {
    const token = signHs256(claims, secret)
    const expected = await new SignJWT(claims).setProtectedHeader({ alg: 'HS256', typ: 'JWT' }).sign(secret)
    expect(token).toBe(expected)
    expect(verifyHs256Signature(token, secret)).toEqual(claims)
  })
})
