import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

describe('the closing page marks its person offline', () => {
  it('even when a heartbeat still on its way reaches the backend after the keep-alive request, both made within one millisecond', async () => {
    vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
    vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
    const email = `closing${Date.now()}@example.com`
    const { user } = await local.backend.createUser({ email, password: 'secret123' })
    const [workspace] = await local.backend.sql<{ id: string }>(
      'select id from kb_workspaces where created_by = $1 and is_personal',
      [user.id],
    )
    const { backendClient } = await import('@/lib/backend-client')
    const { sendOfflineOnUnload, writePresence } = await import('./presence-writes')
    const { data, error } = await backendClient.auth.signInWithPassword({ email, password: 'secret123' })
    expect(error).toBeNull()
    const write = () =>
      writePresence({
        userId: user.id,
        workspaceId: workspace?.id ?? '',
        isOnline: true,
        currentTaskId: null,
      })
    await write()

    // The heartbeat's connection is slow; the keep-alive request goes on another and is quick.
    const realFetch = globalThis.fetch
    const sent: Promise<unknown>[] = []
    let heartbeatLeft: () => void = () => {}
    const leaving = new Promise<void>((resolve) => (heartbeatLeft = resolve))
    vi.stubGlobal('fetch', (input: RequestInfo | URL, init?: RequestInit) => {
      const heartbeat = init?.method === 'POST' && String(input).includes('kb_user_presence')
      const answer = heartbeat
        ? new Promise((resolve) => setTimeout(resolve, 300)).then(() => realFetch(input, init))
        : realFetch(input, init)
      sent.push(answer)
      if (heartbeat) heartbeatLeft()
      return answer
    })
    // The page's clock stands still: both writes are made within the same millisecond.
    vi.useFakeTimers({ toFake: ['Date'], now: Date.now() })
    try {
      const beat = write()
      await leaving
      sendOfflineOnUnload(user.id, data.session?.access_token ?? '')
      await beat
      await Promise.all(sent)
    } finally {
      vi.useRealTimers()
      vi.unstubAllGlobals()
    }

    const [row] = await local.backend.sql<{ is_online: boolean }>(
      'select is_online from kb_user_presence where user_id = $1',
      [user.id],
    )
    expect(row).toEqual({ is_online: false })
  })
})
