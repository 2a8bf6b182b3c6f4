// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})

afterAll(async () => {
  await local?.stop()
})

describe('one session for sign-in and tables', () => {
  it('signs table writes with the session signed in before the table client loaded', async () => {
    const email = `one-session-${Date.now()}@example.com`
    const { user } = await local.backend.createUser({ email, password: 'correct horse' })
    vi.resetModules()
    vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
    vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
    const { backendAuth } = await import('./backend-auth')
    const { error } = await backendAuth.signInWithPassword({ email, password: 'correct horse' })
    expect(error).toBeNull()

    const { backendClient } = await import('./backend-client')
    expect(backendClient.auth).toBe(backendAuth)
    const write = () =>
      backendClient.from('kb_profiles').update({ language: 'fr' }).eq('id', user.id).select('id')
    expect((await write()).data).toEqual([{ id: user.id }])

    await backendAuth.signOut()
    // Signed out, the same write goes out as nobody and changes no row.
    expect((await write()).data ?? []).toEqual([])
  })
})
