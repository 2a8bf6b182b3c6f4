// What a task's history costs its writes: 1,000 task updates (each changing the title) and 500
// moves between two columns of 100 cards, each its own transaction as the flow's owner, once with
// the history triggers and once without. Prints the time of each run and the ratio.
// Run: npm run -w backend bench:task-activity (prints figures, asserts nothing). BENCH_ROUNDS=<n>
// repeats each run n times, with and without in turns, and keeps the fastest (default 3).
import { performance } from 'node:perf_hooks'
import type { Caller } from '../src/roles'
import { startTestBackend, type TestBackend } from '../testing/index'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3)
const UPDATES = 1000
const MOVES = 500
const CARDS = 100

const TRIGGERS = [
  'kb_tasks kb_log_task_created',
  'kb_tasks kb_log_task_updated',
  'kb_task_assignees kb_log_task_assignees_added',
  'kb_task_assignees kb_log_task_assignees_removed',
  'kb_task_subtasks kb_log_subtask_completion',
]

async function setTriggers(backend: TestBackend, on: boolean) {
  for (const entry of TRIGGERS) {
    const [table, trigger] = entry.split(' ')
    await backend.sql(`alter table public.${table} ${on ? 'enable' : 'disable'} trigger ${trigger}`)
  }
}

/** The fastest of ROUNDS runs without and with the triggers, taken in turns so both meet the same machine. */
async function compared(backend: TestBackend, run: () => Promise<void>) {
  const best = { with: Infinity, without: Infinity }
  for (let r = 0; r < ROUNDS; r++) {
    for (const on of [false, true]) {
      await setTriggers(backend, on)
      const start = performance.now()
      await run()
      const took = performance.now() - start
      if (on) best.with = Math.min(best.with, took)
      else best.without = Math.min(best.without, took)
    }
  }
  return best
}

async function main() {
  const backend = await startTestBackend()
  try {
    const owner = await backend.createUser({
      email: 'activity-bench@example.test',
      password: 'bench-password-1',
      data: { full_name: 'Bench Owner' },
    })
    const id = owner.user.id
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'activity-bench-team', $1) returning id`,
      [id],
    )
    const [flow] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Bench flow', $2) returning id`,
      [ws!.id, id],
    )
    const columns = await backend.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name, order_index) values ($1, 'To do', 0), ($1, 'Done', 1) returning id`,
      [flow!.id],
    )
    const [todo, done] = columns.map((c) => c.id) as [string, string]
    const tasks = await backend.sql<{ id: string }>(
      `insert into kb_tasks (column_id, title, created_by, owner_id)
       select $1, 'Card ' || n, $2, $2 from generate_series(1, $3::int) n returning id`,
      [todo, id, CARDS],
    )
    const ids = tasks.map((t) => t.id)
    const caller: Caller = {
      role: 'authenticated',
      claims: { sub: id, role: 'authenticated' },
      userId: id,
      token: null,
    }
    let turn = 0
    const updates = async () => {
      for (let i = 0; i < UPDATES; i++) {
        turn += 1
        await backend.ctx.db.asCaller(caller, (c) =>
          c.query('update public.kb_tasks set title = $1 where id = $2', [
            `Card ${turn}`,
            ids[i % ids.length],
          ]),
        )
      }
    }
    const moves = async () => {
      for (let i = 0; i < MOVES; i++) {
        // Each card goes over and comes back: every move renumbers both columns.
        const card = ids[Math.floor(i / 2) % ids.length]
        await backend.ctx.db.asCaller(caller, (c) =>
          c.query('select public.kb_move_task($1, $2)', [card, i % 2 === 0 ? done : todo]),
        )
      }
    }
    await updates()
    await moves()
    const figures: Record<string, { with: number; without: number }> = {}
    for (const [name, run] of [
      [`${UPDATES} task updates`, updates],
      [`${MOVES} moves`, moves],
    ] as const)
      figures[name] = await compared(backend, run)
    console.log(`history triggers, ${CARDS} cards in a column, best of ${ROUNDS} runs`)
    for (const [name, f] of Object.entries(figures))
      console.log(
        `${name}: ${f.without.toFixed(0)} ms without, ${f.with.toFixed(0)} ms with (${(f.with / f.without).toFixed(2)}x)`,
      )
  } finally {
    await backend.stop()
  }
}

await main()
