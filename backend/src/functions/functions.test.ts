import { readdirSync } from 'node:fs'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { defineFunction, jsonResponse, MAX_JSON_BYTES } from './define'
import { FUNCTIONS_DIR, loadFunctions } from './registry'
import { createFunctionRoutes } from './routes'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

describe('server-side functions', () => {
  let backend: TestBackend
  let ada: SignedInUser
  let token: string

  beforeAll(async () => {
    backend = await startTestBackend()
    ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
    token = (await ada.client.auth.getSession()).data.session!.access_token
  })
  afterAll(async () => {
    await backend?.stop()
  })

  const post = (name: string, headers: Record<string, string>, body = '{}') =>
    fetch(`${backend.url}/functions/v1/${name}`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', ...headers },
      body,
    })

  it.each([
    ['no key', {}, 401],
    ['a wrong key', { apikey: 'nope' }, 401],
    ['a bad token', { apikey: 'KEY', authorization: 'Bearer not.a.token' }, 401],
    ['the key alone', { apikey: 'KEY' }, 200],
  ])('answers a call with %s', async (_what, headers: Record<string, string>, status) => {
    const withKey = Object.fromEntries(
      Object.entries(headers).map(([k, v]) => [k, v === 'KEY' ? backend.publishableKey : v]),
    )
    const res = await post('kb_echo', withKey)
    expect(res.status).toBe(status)
    if (status !== 200) expect(await res.json()).toEqual({ error: expect.any(String) })
    else expect(await res.json()).toMatchObject({ role: 'anon', user_id: null })
  })

  it('lets a public function be called without the key, still verifying a bearer token', async () => {
    const open = defineFunction({
      public: true,
      handle: ({ caller }) => jsonResponse({ role: caller.role, user_id: caller.userId }),
    })
    const app = createFunctionRoutes(backend.ctx, Promise.resolve(new Map([['kb_open', open]])))
    const call = async (headers: Record<string, string>) => {
      const res = await app.request('/kb_open', { method: 'POST', headers })
      return [res.status, await res.json()]
    }
    expect(await call({ authorization: `Bearer ${token}` })).toEqual([
      200,
      { role: 'authenticated', user_id: ada.user.id },
    ])
    expect(await call({})).toEqual([200, { role: 'anon', user_id: null }])
    expect(await call({ authorization: 'Bearer forged' })).toEqual([
      401,
      { error: 'JWT could not be verified' },
    ])
  })

  it('answers an unknown name, another method and a bad body with a status and an error field', async () => {
    const auth = { apikey: backend.publishableKey, authorization: `Bearer ${token}` }
    const missing = await post('kb_nothing_here', auth)
    expect([missing.status, await missing.json()]).toEqual([404, { error: 'Function not found' }])
    const get = await fetch(`${backend.url}/functions/v1/kb_echo`, { headers: auth })
    expect(get.status).toBe(405)
    const notJson = await post('kb_echo', auth, '{oops')
    expect([notJson.status, await notJson.json()]).toEqual([400, { error: 'The body is not valid JSON' }])
    const huge = await post('kb_echo', auth, JSON.stringify({ text: 'x'.repeat(MAX_JSON_BYTES) }))
    expect([huge.status, await huge.json()]).toEqual([413, { error: 'The request body is too large' }])
  })

  it('answers the web app origin with CORS headers, preflight included', async () => {
    const origin = 'http://127.0.0.1:5173'
    const preflight = await fetch(`${backend.url}/functions/v1/kb_echo`, {
      method: 'OPTIONS',
      headers: {
        origin,
        'access-control-request-method': 'POST',
        'access-control-request-headers': 'authorization, apikey, content-type',
      },
    })
    expect(preflight.status).toBeLessThan(300)
    expect(preflight.headers.get('access-control-allow-origin')).toBe(origin)
    const res = await post('kb_echo', { apikey: backend.publishableKey, origin })
    expect(res.headers.get('access-control-allow-origin')).toBe(origin)
  })

  it('ships without the diagnostic echo, which only test backends load', async () => {
    expect((await loadFunctions()).has('kb_echo')).toBe(false)
    const shipped = createFunctionRoutes(backend.ctx)
    const res = await shipped.request('/kb_echo', {
      method: 'POST',
      headers: { apikey: backend.publishableKey },
    })
    expect([res.status, await res.json()]).toEqual([404, { error: 'Function not found' }])
  })
})

it('every function module has its test beside it', () => {
  const files = readdirSync(FUNCTIONS_DIR)
  const untested = files
    .filter((f) => /^kb_[a-z0-9_]+\.ts$/.test(f))
    .filter((f) => !files.includes(f.replace(/\.ts$/, '.test.ts')))
  expect(untested, 'each functions/kb_<name>.ts needs functions/kb_<name>.test.ts').toEqual([])
})
