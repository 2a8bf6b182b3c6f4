import { Hono } from 'hono'
import { SignJWT } from 'jose'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { loadConfig } from '../config'
import type { AppContext } from '../context'
import type { Database } from '../db/database'
import { ephemeralKeys } from '../keys'
import { resolveCaller } from './caller'
import { onError } from './errors'

const config = loadConfig({})
const keys = ephemeralKeys(config.publishableKey)
// Resolving a caller never touches the database.
const ctx: AppContext = { config, keys, db: null as unknown as Database, publicUrl: 'http://127.0.0.1:1' }

const app = new Hono()
app.get('/who', async (c) => c.json(await resolveCaller(c, ctx)))
app.onError(onError)

const now = () => Math.floor(Date.now() / 1000)
const sign = (claims: Record<string, unknown>, secret = keys.jwtSecret, exp = now() + 60) =>
  new SignJWT(claims).setProtectedHeader({ alg: 'HS256' }).setExpirationTime(exp).sign(secret)

const userId = '2f1c7a52-3d7e-4a39-9c1e-0a5f4b8e6d21'

describe('resolving the caller', () => {
  it.each([
    { name: 'no key at all', headers: {}, status: 401, body: { message: 'No API key found in request' } },
    {
      name: 'an unknown key',
      headers: { apikey: 'sb_publishable_other' },
      status: 401,
      body: { message: 'Invalid API key' },
    },
    {
      name: 'the publishable key alone',
      headers: { apikey: keys.publishableKey },
      status: 200,
      body: { role: 'anon', userId: null },
    },
    {
      name: 'the key as bearer too',
      headers: { apikey: keys.publishableKey, authorization: `Bearer ${keys.publishableKey}` },
      status: 200,
      body: { role: 'anon' },
    },
    {
      name: 'the service key',
      headers: { apikey: keys.serviceKey, authorization: `Bearer ${keys.serviceKey}` },
      status: 200,
      body: { role: 'service_role' },
    },
    {
      name: 'the service key as bearer behind the publishable key',
      headers: { apikey: keys.publishableKey, authorization: `Bearer ${keys.serviceKey}` },
      status: 200,
      body: { role: 'service_role' },
    },
  ])('$name', async ({ headers, status, body }) => {
    const res = await app.request('/who', { headers: headers as Record<string, string> })
    expect(res.status).toBe(status)
    expect(await res.json()).toMatchObject(body)
  })

  it('takes the key from the query as well', async () => {
    const res = await app.request(`/who?apikey=${keys.publishableKey}`)
    expect(await res.json()).toMatchObject({ role: 'anon' })
  })

  it.each([
    {
      name: 'a valid user token',
      token: () => sign({ sub: userId, role: 'authenticated' }),
      status: 200,
      body: { role: 'authenticated', userId },
    },
    {
      name: 'an expired token',
      token: () => sign({ sub: userId, role: 'authenticated' }, keys.jwtSecret, now() - 5),
      status: 401,
      body: { code: 'PGRST303' },
    },
    {
      name: 'a token signed with another secret',
      token: () => sign({ sub: userId, role: 'authenticated' }, new TextEncoder().encode('x'.repeat(48))),
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'a token with a role of its own choosing',
      token: () => sign({ sub: userId, role: 'postgres' }),
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'an unsigned token',
      token: async () =>
        `${Buffer.from('{"alg":"none"}').toString('base64url')}.${Buffer.from(JSON.stringify({ sub: userId, role: 'service_role' })).toString('base64url')}.`,
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'a token whose claims were swapped under a valid signature',
      token: async () => {
        const [header, , signature] = (await sign({ sub: userId, role: 'anon' })).split('.')
        const claims = Buffer.from(JSON.stringify({ sub: userId, role: 'service_role', exp: now() + 60 }))
        return `${header}.${claims.toString('base64url')}.${signature}`
      },
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'a signature with padding added',
      token: async () => `${await sign({ sub: userId, role: 'authenticated' })}=`,
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'a token signed with the secret under another algorithm',
      token: () =>
        new SignJWT({ sub: userId, role: 'authenticated' })
          .setProtectedHeader({ alg: 'HS512' })
          .setExpirationTime(now() + 60)
          .sign(keys.jwtSecret),
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'a token not valid before a later time',
      token: () =>
        new SignJWT({ sub: userId, role: 'authenticated' })
          .setProtectedHeader({ alg: 'HS256' })
          .setNotBefore(now() + 60)
          .setExpirationTime(now() + 120)
          .sign(keys.jwtSecret),
      status: 401,
      body: { code: 'PGRST301' },
    },
    {
      name: 'an expiry that is not a number',
      token: () =>
        new SignJWT({ sub: userId, role: 'authenticated', exp: 'never' as unknown as number })
          .setProtectedHeader({ alg: 'HS256' })
          .sign(keys.jwtSecret),
      status: 401,
      body: { code: 'PGRST301' },
    },
    { name: 'garbage', token: async () => 'not-a-token', status: 401, body: { code: 'PGRST301' } },
  ])('with $name', async ({ token, status, body }) => {
    const res = await app.request('/who', {
      headers: { apikey: keys.publishableKey, authorization: `Bearer ${await token()}` },
    })
    expect(res.status).toBe(status)
    expect(await res.json()).toMatchObject(body)
  })

  describe('a token seen before', () => {
    afterEach(() => vi.useRealTimers())

    it('is refused once it expires, and before it is valid', async () => {
      const who = (token: string) =>
        app.request('/who', { headers: { apikey: keys.publishableKey, authorization: `Bearer ${token}` } })
      vi.useFakeTimers({ toFake: ['Date'] })
      const start = now()
      const token = await new SignJWT({ sub: userId, role: 'authenticated' })
        .setProtectedHeader({ alg: 'HS256' })
        .setNotBefore(start + 10)
        .setExpirationTime(start + 20)
        .sign(keys.jwtSecret)
      expect((await who(token)).status).toBe(401)
      vi.setSystemTime((start + 15) * 1000)
      expect(await (await who(token)).json()).toMatchObject({ role: 'authenticated', userId })
      expect((await who(token)).status).toBe(200)
      vi.setSystemTime((start + 21) * 1000)
      const expired = await who(token)
      expect(expired.status).toBe(401)
      expect(await expired.json()).toMatchObject({ code: 'PGRST303' })
    })
  })
})
