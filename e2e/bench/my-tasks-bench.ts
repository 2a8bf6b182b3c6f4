// The workspace home of a person assigned 50 tasks in each of 20 flows, in Chromium against the
// built app and a local backend: from a click on "My Dashboard" on another page (nothing of the home
// read yet) until every card of every flow is drawn, and how many reads of flows, columns and tasks
// the list took (one each, whatever the number of flows).
// Run: npm run -w e2e bench:my-tasks (prints figures, asserts nothing). BENCH_TURNS=<n> takes the
// median of n turns instead of 7.
import { loadavg } from 'node:os'
import type { Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4393)
const TURNS = Number(process.env.BENCH_TURNS ?? 7)
const FLOWS = 20
const TASKS_PER_FLOW = 50
const PASSWORD = 'bench-password'
const AIM_MS = 300

/** Clicks the home link and resolves with the ms until `cards` cards are drawn, polled every frame. */
async function clickUntilDrawn(page: Page, cards: number): Promise<number> {
  return page.evaluate(
    (cards) =>
      new Promise<number>((resolve, reject) => {
        const link = [...document.querySelectorAll('a')].find((a) => a.textContent?.trim() === 'My Dashboard')
        if (!link) return reject(new Error('no home link'))
        const clicked = performance.now()
        link.click()
        const check = () => {
          if (document.querySelectorAll('[data-slot="my-task-card"]').length === cards)
            resolve(performance.now() - clicked)
          else if (performance.now() - clicked > 30_000) reject(new Error('home not drawn in 30 s'))
          else requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    cards,
  )
}

async function main(): Promise<void> {
  const app = await startBenchApp('my-tasks', APP_PORT)
  const { backend } = app
  try {
    const email = 'bench-my-tasks@example.test'
    const { user } = await backend.createUser({ email, password: PASSWORD, data: { full_name: 'Ada' } })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [user.id],
    )
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'owner') on conflict do nothing`,
      [ws?.id, user.id],
    )
    // Flows (their creator is their owner) of three columns, the person's tasks spread over them;
    // a task's owner is its first assignee.
    await backend.sql(
      `with flows as (
         insert into kb_flows (workspace_id, name, created_by)
         select $1, 'Flow ' || n, $2 from generate_series(1, $3::int) n returning id
       ), columns as (
         insert into kb_columns (flow_id, name, order_index)
         select f.id, 'Column ' || c, c from flows f, generate_series(0, 2) c returning id, order_index
       )
       insert into kb_tasks (column_id, title, order_index, priority, created_by, owner_id)
       select c.id, 'Task ' || t, t, 1 + t % 4, $2, $2
       from columns c, generate_series(0, $4::int - 1) t
       where t % 3 = c.order_index`,
      [ws?.id, user.id, FLOWS, TASKS_PER_FLOW],
    )

    const context = await personContext(app.browser)
    const page = await context.newPage()
    await signIn(page, app.url, email, PASSWORD)
    const drawn: number[] = []
    const listReads: number[] = []
    const totalsReads: number[] = []
    for (let turn = 0; turn < TURNS; turn++) {
      // A fresh page each turn, settled on another page: nothing of the home is cached.
      await page.goto(`${app.url}/bench/timesheets`)
      await page.getByRole('heading', { name: 'My Timesheets' }).waitFor()
      await page.waitForLoadState('networkidle')
      const reads: string[] = []
      const note = (request: { url(): string }) => reads.push(new URL(request.url()).pathname)
      page.on('request', note)
      drawn.push(await clickUntilDrawn(page, FLOWS * TASKS_PER_FLOW))
      page.off('request', note)
      listReads.push(reads.filter((p) => /\/rest\/v1\/kb_(flows|columns|tasks|flow_members)$/.test(p)).length)
      totalsReads.push(reads.filter((p) => p.includes('time_totals')).length)
    }
    const sorted = [...drawn].sort((a, b) => a - b)
    const f = (v: number) => v.toFixed(0).padStart(5)
    console.log(
      `home of ${FLOWS} flows x ${TASKS_PER_FLOW} assigned tasks, ${TURNS} turns (aim: at most ${AIM_MS} ms)`,
    )
    // The machine's load beside the figures: a shared machine's figures are only as good as it is idle.
    console.log(
      `load average ${loadavg()
        .map((load) => load.toFixed(1))
        .join(' ')}`,
    )
    console.log(
      `"My Dashboard" clicked to every card drawn     median ${f(percentile(sorted, 50))} ms  min ${f(sorted[0] ?? NaN)}  max ${f(sorted.at(-1) ?? NaN)}`,
    )
    console.log(`reads of the list (flow members, flows, columns, tasks) per turn: ${listReads.join(', ')}`)
    console.log(`reads of the flows' tracked totals per turn (side by side): ${totalsReads.join(', ')}`)
    await context.close()
  } finally {
    await app.stop()
  }
}

await main()
