// The workspace home of a person assigned 50 tasks in each of 20 flows, in Chromium against the
// built app and a local backend: from a click on "My Dashboard" on another page (nothing of the home
// read yet) until the cards in the window are drawn, then from a scroll to the home's end until the
// last flow's cards in the window are drawn, and how many reads of flows, columns and tasks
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

/**
 * True once every column's cards that lie in the home's window are drawn: the drawn cards reach
 * both edges of the column's part of the window. Runs in the page.
 */
function windowDrawn(): boolean {
  const home = document.querySelector('[data-slot="my-tasks-home"]')
  const lists = home ? [...home.querySelectorAll('[data-slot="my-tasks-column-cards"]')] : []
  if (!home || lists.length === 0) return false
  const view = home.getBoundingClientRect()
  // The gap between two cards, which may fall on the window's edge.
  const slack = 9
  return lists.every((list) => {
    const box = list.getBoundingClientRect()
    const top = Math.max(box.top, view.top)
    const bottom = Math.min(box.bottom, view.bottom)
    if (bottom <= top || box.left >= view.right || box.right <= view.left) return true
    const cards = [...list.querySelectorAll('[data-slot="my-task-card"]')].map((card) =>
      card.getBoundingClientRect(),
    )
    return (
      cards.some((card) => card.top <= top + slack) && cards.some((card) => card.bottom >= bottom - slack)
    )
  })
}

/**
 * Clicks the home link and resolves with the ms until the home's list is read (its frame shows) and
 * until the window's cards are drawn, polled every frame.
 */
async function clickUntilDrawn(page: Page): Promise<{ listed: number; drawn: number; cards: number }> {
  return page.evaluate(
    (drawn) =>
      new Promise<{ listed: number; drawn: number; cards: number }>((resolve, reject) => {
        const isDrawn = new Function(`return (${drawn})()`) as () => boolean
        const link = [...document.querySelectorAll('a')].find((a) => a.textContent?.trim() === 'My Dashboard')
        if (!link) return reject(new Error('no home link'))
        const clicked = performance.now()
        let listed = NaN
        link.click()
        const check = () => {
          if (Number.isNaN(listed) && document.querySelector('[data-slot="my-tasks-home"]'))
            listed = performance.now() - clicked
          if (isDrawn())
            resolve({
              listed,
              drawn: performance.now() - clicked,
              cards: document.querySelectorAll('[data-slot="my-task-card"]').length,
            })
          else if (performance.now() - clicked > 30_000) reject(new Error('home not drawn in 30 s'))
          else requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    windowDrawn.toString(),
  )
}

/** Scrolls the home to its end and resolves with the ms until the last flow's window is drawn. */
async function scrollUntilDrawn(page: Page): Promise<number> {
  return page.evaluate(
    (drawn) =>
      new Promise<number>((resolve, reject) => {
        const isDrawn = new Function(`return (${drawn})()`) as () => boolean
        const home = document.querySelector('[data-slot="my-tasks-home"]')
        if (!home) return reject(new Error('no home'))
        const started = performance.now()
        home.scrollTop = home.scrollHeight
        const check = () => {
          if (isDrawn()) resolve(performance.now() - started)
          else if (performance.now() - started > 30_000) reject(new Error('end not drawn in 30 s'))
          else requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    windowDrawn.toString(),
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
    const listed: number[] = []
    const scrolled: number[] = []
    const cardsDrawn: number[] = []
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
      const first = await clickUntilDrawn(page)
      page.off('request', note)
      drawn.push(first.drawn)
      listed.push(first.listed)
      cardsDrawn.push(first.cards)
      scrolled.push(await scrollUntilDrawn(page))
      listReads.push(reads.filter((p) => /\/rest\/v1\/kb_(flows|columns|tasks|flow_members)$/.test(p)).length)
      totalsReads.push(reads.filter((p) => p.includes('time_totals')).length)
    }
    const sorted = [...drawn].sort((a, b) => a - b)
    const scrolledSorted = [...scrolled].sort((a, b) => a - b)
    const listedSorted = [...listed].sort((a, b) => a - b)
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
      `"My Dashboard" clicked to the list read             median ${f(percentile(listedSorted, 50))} ms  min ${f(listedSorted[0] ?? NaN)}  max ${f(listedSorted.at(-1) ?? NaN)}`,
    )
    console.log(
      `"My Dashboard" clicked to the window's cards drawn  median ${f(percentile(sorted, 50))} ms  min ${f(sorted[0] ?? NaN)}  max ${f(sorted.at(-1) ?? NaN)}`,
    )
    console.log(
      `scrolled to the last flow until its cards drawn    median ${f(percentile(scrolledSorted, 50))} ms  min ${f(scrolledSorted[0] ?? NaN)}  max ${f(scrolledSorted.at(-1) ?? NaN)}`,
    )
    console.log(
      `cards drawn of ${FLOWS * TASKS_PER_FLOW} when the window was complete, per turn: ${cardsDrawn.join(', ')}`,
    )
    console.log(`reads of the list (flow members, flows, columns, tasks) per turn: ${listReads.join(', ')}`)
    console.log(`reads of the flows' tracked totals per turn (side by side): ${totalsReads.join(', ')}`)
    await context.close()
  } finally {
    await app.stop()
  }
}

await main()
