import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { openListener } from './listener'

async function until(check: () => Promise<boolean> | boolean, what: string): Promise<void> {
  for (let i = 0; i < 250; i++) {
    if (await check()) return
    await new Promise((r) => setTimeout(r, 20))
  }
  throw new Error(`timed out waiting for ${what}`)
}

describe('database listener', () => {
  let backend: TestBackend
  beforeAll(async () => {
    backend = await startTestBackend()
  })
  afterAll(async () => {
    await backend?.stop()
  })

  it('reconnects after its connection is killed and holds new notifications until the catch-up is done', async () => {
    const connectionString = (backend.ctx.db as unknown as { connectionString: string }).connectionString
    const seen: string[] = []
    let finishCatchUp!: () => void
    let catchUps = 0
    const listener = await openListener({
      connectionString,
      channel: 'listener_test',
      onNotify: (payload) => seen.push(payload),
      onReconnect: () => {
        catchUps++
        seen.push('caught up')
        return new Promise<void>((resolve) => (finishCatchUp = resolve))
      },
      retryDelays: { firstMs: 10, maxMs: 50 },
    })
    try {
      await backend.sql(`select pg_notify('listener_test', 'before')`)
      await until(() => seen.includes('before'), 'the first notification')
      await backend.sql(
        `select pg_terminate_backend(pid) from pg_stat_activity
          where datname = current_database() and query = 'listen "listener_test"'`,
      )
      await until(() => catchUps === 1, 'the reconnect')
      expect(listener.listening).toBe(true)
      await backend.sql(`select pg_notify('listener_test', 'after')`)
      await new Promise((r) => setTimeout(r, 100))
      expect(seen).toEqual(['before', 'caught up'])
      finishCatchUp()
      await until(() => seen.includes('after'), 'the held notification')
      expect(seen).toEqual(['before', 'caught up', 'after'])
    } finally {
      await listener.close()
    }
    expect(listener.listening).toBe(false)
  })
})
