import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'

let backend: TestBackend
beforeAll(async () => {
  backend = await startTestBackend({
    env: { ADDITIONAL_REDIRECT_URLS: 'https://app.example.test/auth/callback' },
  })
})
afterAll(() => backend?.stop())

const preflight = (origin: string) =>
  fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
    method: 'OPTIONS',
    headers: {
      origin,
      'access-control-request-method': 'POST',
      'access-control-request-headers':
        'authorization, apikey, content-type, x-client-info, x-supabase-api-version',
    },
  })

describe('cross-origin requests', () => {
  it.each([
    { origin: 'http://127.0.0.1:5173', allowed: true },
    { origin: 'tarmelo-app://localhost', allowed: true },
    { origin: 'https://app.example.test', allowed: true },
    { origin: 'http://localhost:4173', allowed: true },
    { origin: 'https://evil.example', allowed: false },
  ])('answer the preflight from $origin (allowed: $allowed)', async ({ origin, allowed }) => {
    const res = await preflight(origin)
    expect(res.status).toBe(204)
    expect(res.headers.get('access-control-allow-origin')).toBe(allowed ? origin : null)
    if (allowed) {
      const headers = res.headers.get('access-control-allow-headers')!
      for (const h of ['authorization', 'apikey', 'prefer', 'range', 'x-upsert', 'x-supabase-api-version']) {
        expect(headers).toContain(h)
      }
    }
  })

  it('expose Content-Range to the page', async () => {
    const res = await fetch(`${backend.url}/auth/v1/health`, { headers: { origin: 'http://127.0.0.1:5173' } })
    expect(res.headers.get('access-control-expose-headers')).toContain('Content-Range')
  })
})
