import { Hono } from 'hono'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { defineFunction, jsonResponse } from '../functions/define'
import { createFunctionRoutes } from '../functions/routes'
import {
  startTestBackend,
  startTestCluster,
  type SignedInUser,
  type TestBackend,
  type TestCluster,
} from '../../testing/index'

const UNAVAILABLE = 'The database is unavailable. Try again in a moment.'

// A cluster of this file's own, since stopping it must not touch the other files' databases.
let cluster: TestCluster
let backend: TestBackend
let ada: SignedInUser
let token: string

beforeAll(async () => {
  cluster = await startTestCluster({ publish: false })
  backend = await startTestBackend({ cluster: cluster.info })
  ada = await backend.createUser({ email: 'ada@example.test', password: 'secret-123' })
  token = (await ada.client.auth.getSession()).data.session!.access_token
}, 180_000) // creating and migrating a cluster takes a while on a busy machine
afterAll(async () => {
  await backend?.stop()
  await cluster?.stop()
})

const signIn = () =>
  fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
    method: 'POST',
    headers: { apikey: backend.publishableKey, 'content-type': 'application/json' },
    body: JSON.stringify({ email: 'ada@example.test', password: 'secret-123' }),
  })

const readProfiles = () =>
  fetch(`${backend.url}/rest/v1/kb_profiles?select=id`, {
    headers: { apikey: backend.publishableKey, authorization: `Bearer ${token}` },
  })

const upload = () =>
  ada.client.storage
    .from('avatars')
    .upload(`${ada.user.id}/avatar.webp`, new Blob(['x'], { type: 'image/webp' }), { upsert: true })

describe('a database outage', () => {
  it(
    'answers 503 in each area’s own shape, then recovers by itself when the database is back',
    { timeout: 120_000 },
    async () => {
      await cluster.postgres.stop()

      const auth = await signIn()
      expect(auth.status).toBe(503)
      expect(await auth.json()).toMatchObject({ code: 'unexpected_failure', msg: UNAVAILABLE })

      const rest = await readProfiles()
      expect(rest.status).toBe(503)
      expect(await rest.json()).toEqual({ code: 'PGRST000', message: UNAVAILABLE, details: null, hint: null })
      const { error: restError, status } = await ada.client.from('kb_profiles').select('id')
      expect(status).toBe(503)
      expect(restError).toMatchObject({ code: 'PGRST000', message: UNAVAILABLE })

      const { error: storageError } = await upload()
      expect(storageError).toMatchObject({ status: 503, statusCode: '503', message: UNAVAILABLE })

      // Every function that reads the database goes through the same edge.
      const countProfiles = defineFunction({
        async handle({ ctx }) {
          const { rows } = await ctx.db.query('select count(*)::int as n from public.kb_profiles')
          return jsonResponse(rows[0])
        },
      })
      const functions = new Hono().route(
        '/functions/v1',
        createFunctionRoutes(backend.ctx, Promise.resolve(new Map([['kb_count_profiles', countProfiles]]))),
      )
      const fn = await functions.request('/functions/v1/kb_count_profiles', {
        method: 'POST',
        headers: { apikey: backend.publishableKey, 'content-type': 'application/json' },
        body: '{}',
      })
      expect(fn.status).toBe(503)
      expect(await fn.json()).toEqual({ error: UNAVAILABLE })

      const joined = await new Promise<{ status: string; err?: Error }>((resolve) => {
        ada.client
          .channel('profiles')
          .on(
            'postgres_changes' as never,
            { event: '*', schema: 'public', table: 'kb_profiles' } as never,
            () => {},
          )
          .subscribe((status, err) => {
            if (status !== 'SUBSCRIBED') resolve({ status, err })
          })
      })
      expect(joined.status).toBe('CHANNEL_ERROR')
      expect(joined.err?.message).toContain(UNAVAILABLE)
      await ada.client.removeAllChannels()

      await cluster.postgres.start()
      expect((await signIn()).status).toBe(200)
      expect((await readProfiles()).status).toBe(200)
      expect((await upload()).error).toBeNull()
    },
  )
})
