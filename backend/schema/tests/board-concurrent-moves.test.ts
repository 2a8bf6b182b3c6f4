import type { SupabaseClient } from '@supabase/supabase-js'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createBoard, createBoardPeople, type Board, type BoardPeople } from './board-fixture'

// Moves of several people at once, all against the local backend: bounded in count, no timing.

let backend: TestBackend
let people: BoardPeople

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createBoardPeople(backend, 'race')
})
afterAll(async () => backend?.stop())

/** A board whose "To do" holds eight more cards beside the fixture's own. */
async function busyBoard(): Promise<{ board: Board; cards: string[] }> {
  const board = await createBoard(backend, people)
  const rows = await backend.sql<{ id: string }>(
    `insert into kb_tasks (column_id, title, created_by, owner_id)
     select $1, 'Card ' || n, $2, $2 from generate_series(1, 8) n returning id`,
    [board.columnIds[0], people.owner.user.id],
  )
  return { board, cards: [board.taskId, ...rows.map((r) => r.id)] }
}

/** A small fixed sequence, so that every run tries the same moves. */
function picker(seed: number): (n: number) => number {
  let state = seed
  return (n) => {
    state = (state * 1103515245 + 12345) % 2147483648
    return state % n
  }
}

interface Outcome {
  status: number
  code: string | undefined
}

async function move(
  client: SupabaseClient,
  taskId: string,
  columnId: string,
  beforeTaskId: string | null,
): Promise<Outcome> {
  const { status, error } = await client.rpc('kb_move_task', {
    p_task_id: taskId,
    p_column_id: columnId,
    p_before_task_id: beforeTaskId,
  })
  return { status, code: error?.code }
}

/** Every card is in one of the two columns, and each column is numbered 0, 1, 2 ... without gaps. */
async function expectWholeOrder(board: Board, cards: string[]): Promise<void> {
  const rows = await backend.sql<{ id: string; column_id: string; order_index: number }>(
    'select id, column_id, order_index from kb_tasks where column_id = any ($1) order by column_id, order_index',
    [board.columnIds],
  )
  expect(rows.map((r) => r.id).sort()).toEqual([...cards].sort())
  for (const column of board.columnIds) {
    const places = rows.filter((r) => r.column_id === column).map((r) => r.order_index)
    expect(places).toEqual(places.map((_, i) => i))
  }
}

describe('moves at the same moment', () => {
  test('two people moving cards between the same two columns never get a server error', async () => {
    const { board, cards } = await busyBoard()
    const mover = async (client: SupabaseClient, seed: number): Promise<Outcome[]> => {
      const pick = picker(seed)
      const outcomes: Outcome[] = []
      for (let burst = 0; burst < 5; burst += 1) {
        const stored = await backend.sql<{ id: string; column_id: string }>(
          'select id, column_id from kb_tasks where column_id = any ($1)',
          [board.columnIds],
        )
        const moves = Array.from({ length: 6 }, () => {
          const column = board.columnIds[pick(2)] ?? ''
          const inTarget = stored.filter((r) => r.column_id === column)
          const anchor = pick(2) === 0 || inTarget.length === 0 ? null : inTarget[pick(inTarget.length)]!.id
          return move(client, cards[pick(cards.length)] ?? '', column, anchor)
        })
        outcomes.push(...(await Promise.all(moves)))
      }
      return outcomes
    }
    const outcomes = (
      await Promise.all([mover(people.member.client, 7), mover(people.admin.client, 11)])
    ).flat()
    expect(outcomes.filter((o) => o.status >= 500)).toEqual([])
    // A card to place before that moved away meanwhile is a refusal the board recovers from.
    expect(outcomes.filter((o) => o.code !== undefined && o.code !== '22023')).toEqual([])
    expect(outcomes.filter((o) => o.code === undefined).length).toBeGreaterThan(outcomes.length / 2)
    await expectWholeOrder(board, cards)
  })

  test('one person firing many moves at once has every one of them written', async () => {
    const { board, cards } = await busyBoard()
    const pick = picker(3)
    const outcomes = await Promise.all(
      Array.from({ length: 100 }, () =>
        move(people.member.client, cards[pick(cards.length)] ?? '', board.columnIds[pick(2)] ?? '', null),
      ),
    )
    expect(outcomes.filter((o) => o.status !== 204 && o.status !== 200)).toEqual([])
    await expectWholeOrder(board, cards)
  })

  test('a card a plain update moved while its move waited is refused as stale with a 409', async () => {
    const { board, cards } = await busyBoard()
    const [todo, done] = board.columnIds
    const [third] = await backend.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name) values ($1, 'Later') returning id`,
      [board.flowId],
    )
    const card = cards[1] ?? ''
    let moved: Promise<Outcome> | undefined
    await backend.ctx.db.asOwner(async (client) => {
      await client.query('select 1 from kb_columns where id = $1 for update', [todo])
      moved = move(people.member.client, card, done, null)
      // The move has read the card's column and waits for the lock on it.
      let waiting = false
      for (let tries = 0; tries < 200 && !waiting; tries += 1) {
        const [row] = await backend.sql<{ n: number }>(
          `select count(*)::int as n from pg_stat_activity
           where datname = current_database() and wait_event_type = 'Lock' and query like '%kb_move_task%'`,
        )
        waiting = (row?.n ?? 0) > 0
        if (!waiting) await new Promise((resolve) => setTimeout(resolve, 25))
      }
      expect(waiting).toBe(true)
      await client.query('update kb_tasks set column_id = $2 where id = $1', [card, third?.id])
    })
    expect(await moved).toEqual({ status: 409, code: 'PT409' })
    const [row] = await backend.sql<{ column_id: string }>('select column_id from kb_tasks where id = $1', [
      card,
    ])
    expect(row?.column_id).toBe(third?.id)
  })
})
