import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { seedRestFixture, type RestFixture } from './fixture'

// Backtracks for far longer than any statement limit on a title of a few dozen characters.
const PATHOLOGICAL = '(.*){1,255}(.*){1,255}(.*){1,255}[bc]'

let backend: TestBackend
let fx: RestFixture

beforeAll(async () => {
  backend = await startTestBackend()
  fx = await seedRestFixture(backend, 2)
  await backend.sql(
    `insert into rest_notes (workspace_id, author_id, title) values ($1, $2, repeat('a', 40))`,
    [fx.aliceWorkspace, fx.alice.user.id],
  )
})
afterAll(async () => backend?.stop())

describe('one slow caller', () => {
  // Each round of Alice's requests runs until the statement limit stops it.
  it("has pathological patterns cut off while another user's read still answers", async () => {
    let aliceDone = 0
    // As many requests as the pool has connections.
    const slow = Array.from({ length: 10 }, () =>
      fx.alice.client
        .from('rest_notes')
        .select('id')
        .filter('title', 'match', PATHOLOGICAL)
        .then((answer) => {
          aliceDone++
          return answer
        }),
    )
    await vi.waitFor(
      async () => {
        const [row] = await backend.sql<{ n: number }>(
          `select count(*)::int as n from pg_stat_activity where datname = current_database() and state = 'active' and query like '%~%'`,
        )
        expect(row!.n).toBeGreaterThan(0)
      },
      { timeout: 10_000, interval: 20 },
    )

    const other = await fx.bob.client.from('rest_notes').select('title').order('id').limit(1)
    expect(other.error).toBeNull()
    expect(other.data).toEqual([{ title: 'beta note 1' }])
    // Alice holds her share of the pool, not all of it: Bob waits for none of her requests to end.
    expect(aliceDone).toBe(0)

    for (const answer of await Promise.all(slow)) {
      expect(answer.status).toBe(500)
      expect(answer.error).toMatchObject({
        code: '57014',
        message: 'canceling statement due to statement timeout',
      })
    }
  })
})
