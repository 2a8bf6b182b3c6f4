import { request } from 'node:http'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import WebSocket from 'ws'
import { loadConfig } from '../config'
import { startTestBackend, type TestBackend } from '../../testing/index'

let backend: TestBackend
let port: string
beforeAll(async () => {
  backend = await startTestBackend({
    env: { ADDITIONAL_REDIRECT_URLS: 'https://app.example.test/auth/callback' },
  })
  port = new URL(backend.url).port
})
afterAll(() => backend?.stop())

/** A GET with a Host header of our choosing, which fetch does not allow. */
function getWithHost(path: string, host: string | undefined): Promise<number> {
  return new Promise((resolve, reject) => {
    const req = request(backend.url + path, { headers: host === undefined ? {} : { host } }, (res) => {
      res.resume()
      resolve(res.statusCode ?? 0)
    })
    if (host === undefined) req.removeHeader('host')
    req.on('error', reject)
    req.end()
  })
}

describe('hosts', () => {
  // PORT stands for the backend's own port.
  it.each([
    { host: '127.0.0.1:PORT', status: 200 },
    { host: 'localhost:PORT', status: 200 },
    { host: 'LOCALHOST:PORT', status: 200 },
    // A page whose own name was pointed at this machine (DNS rebinding) sends its own name.
    { host: 'rebound.example:PORT', status: 421 },
    { host: '127.0.0.1:1', status: 421 },
    { host: '127.0.0.1', status: 421 },
    // Node's parser refuses an HTTP/1.1 request without one before it reaches us.
    { host: undefined, status: 400 },
  ])('answer Host $host only when it names this backend', async ({ host, status }) => {
    const sent = host?.replace('PORT', port)
    expect(await getWithHost('/auth/v1/health', sent)).toBe(status)
    expect(await getWithHost('/storage/v1/object/public/kb_releases/latest.json', sent)).toBe(
      status === 200 ? 404 : status,
    )
    // Without a key.
    expect(await getWithHost('/rest/v1/kb_workspaces', sent)).toBe(status === 200 ? 401 : status)
  })

  it('refuses a realtime connection for another host', async () => {
    const url = `${backend.url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${backend.publishableKey}&vsn=1.0.0`
    const status = await new Promise<number>((resolve) => {
      const ws = new WebSocket(url, { headers: { host: `rebound.example:${port}` } })
      ws.on('unexpected-response', (_req, res) => resolve(res.statusCode ?? 0))
      ws.on('open', () => {
        ws.close()
        resolve(101)
      })
    })
    expect(status).toBe(421)
  })
})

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
    { origin: 'http://localhost:4173', allowed: false },
    { origin: 'http://127.0.0.1:9999', allowed: false },
    { origin: 'null', allowed: false },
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

  it.each([
    { origin: 'http://127.0.0.1:5173', path: '/auth/v1/health', status: 200, allowed: true },
    // A refusal must reach the page as well, or it only sees a network error.
    { origin: 'tarmelo-app://localhost', path: '/rest/v1/kb_workspaces', status: 401, allowed: true },
    { origin: 'https://evil.example', path: '/auth/v1/health', status: 200, allowed: false },
    { origin: 'https://evil.example', path: '/rest/v1/kb_workspaces', status: 401, allowed: false },
  ])(
    'answer $path from $origin for the page (allowed: $allowed)',
    async ({ origin, path, status, allowed }) => {
      const res = await fetch(`${backend.url}${path}`, {
        headers: { origin, apikey: backend.publishableKey },
      })
      expect(res.status).toBe(status)
      expect(res.headers.get('access-control-allow-origin')).toBe(allowed ? origin : null)
      expect(res.headers.get('vary')).toContain('Origin')
    },
  )

  it('expose Content-Range and the Date of the answer to the page', async () => {
    const res = await fetch(`${backend.url}/auth/v1/health`, { headers: { origin: 'http://127.0.0.1:5173' } })
    expect(res.headers.get('access-control-expose-headers')).toContain('Content-Range')
    expect(res.headers.get('access-control-expose-headers')).toContain('Date')
    expect(Date.parse(res.headers.get('date') ?? '')).not.toBeNaN()
  })
})

describe('local stand-ins (mail outbox and Google page)', () => {
  it.each([
    { env: {}, on: true },
    { env: { HOST: 'localhost' }, on: true },
    { env: { TARMELO_LOCAL_STANDINS: 'off' }, on: false },
    { env: { HOST: '0.0.0.0' }, on: false },
    { env: { HOST: '192.168.1.20', TARMELO_LOCAL_STANDINS: 'on' }, on: false },
  ])('are on ($on) with $env', ({ env, on }) => {
    expect(loadConfig(env).localStandIns).toBe(on)
  })

  it('answer nothing when switched off', async () => {
    const off = await startTestBackend({ env: { TARMELO_LOCAL_STANDINS: 'off' } })
    try {
      expect((await fetch(`${off.url}/__local/mail/messages`)).status).toBe(404)
      expect((await fetch(`${off.url}/__local/mail`)).status).toBe(404)
      const authorize = await fetch(`${off.url}/auth/v1/authorize?provider=google`, { redirect: 'manual' })
      expect(authorize.status).toBe(400)
      expect(await authorize.json()).toMatchObject({ msg: 'Unsupported provider: provider is not enabled' })
      const standIn = await fetch(`${off.url}/auth/v1/local/google`, {
        headers: { apikey: off.publishableKey },
      })
      expect(standIn.status).toBe(404)
      const settings = await fetch(`${off.url}/auth/v1/settings`, { headers: { apikey: off.publishableKey } })
      expect(((await settings.json()) as { external: { google: boolean } }).external.google).toBe(false)
    } finally {
      await off.stop()
    }
  })
})
