// The personal timesheet of a month of 600 entries over 5 flows, in Chromium against the built app
// and a local backend: from pressing "Month" (nothing of the month read yet) until the cards show
// the total, the chart's bars are drawn and the table counts every entry and shows its first rows;
// then a step to the previous month and back (the month is read again only when it is not cached).
// Run: npm run -w e2e bench:timesheets (prints figures, asserts nothing). BENCH_TURNS=<n> takes
// the median of n turns instead of 7.
import { loadavg } from 'node:os'
import type { Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4392)
const TURNS = Number(process.env.BENCH_TURNS ?? 7)
const ENTRIES = 600
const FLOWS = 5
const TASKS_PER_FLOW = 4
const PASSWORD = 'bench-password'
const AIM_MS = 250

/**
 * Presses the button named `label` and resolves with the ms until the table counts `rows` entries
 * and shows its first, a drawn bar and the total are on the page, by the page's clock, polled every
 * frame.
 */
async function pressUntilDrawn(page: Page, label: string, rows: number): Promise<number> {
  return page.evaluate(
    ({ label, rows }) =>
      new Promise<number>((resolve, reject) => {
        const button = [...document.querySelectorAll('button')].find(
          (b) => b.textContent?.trim() === label || b.getAttribute('aria-label') === label,
        )
        if (!button) return reject(new Error(`no button ${label}`))
        const pressed = performance.now()
        button.click()
        const check = () => {
          const drawn =
            document.querySelector('[data-testid="time-entries"] [data-slot="entry-count"]')?.textContent ===
              `(${rows})` &&
            document.querySelector('[data-testid="entry-row"]') &&
            document.querySelector('[data-testid="time-distribution"] [data-slot="bar-segment"]') &&
            !document
              .querySelector('[data-testid="total-hours"] [data-slot="value"]')
              ?.textContent?.startsWith('0')
          if (drawn) resolve(performance.now() - pressed)
          else if (performance.now() - pressed > 30_000) reject(new Error(`${label}: not drawn in 30 s`))
          else requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    { label, rows },
  )
}

async function main(): Promise<void> {
  const app = await startBenchApp('timesheets', APP_PORT)
  const { backend } = app
  try {
    const email = 'bench-timesheets@example.test'
    const { user } = await backend.createUser({ email, password: PASSWORD, data: { full_name: 'Ada' } })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by, currency) values ('Bench', 'bench', $1, 'USD') returning id`,
      [user.id],
    )
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'owner') on conflict do nothing`,
      [ws?.id, user.id],
    )
    // Flows (their creator is their owner), columns and tasks, and the month's entries spread over
    // its days, all written by the database itself so the figures start from a settled page.
    await backend.sql(
      `with flows as (
         insert into kb_flows (workspace_id, name, created_by)
         select $1, 'Flow ' || n, $2 from generate_series(1, $3::int) n returning id
       ), columns as (
         insert into kb_columns (flow_id, name) select id, 'To do' from flows returning id
       )
       insert into kb_tasks (column_id, title, order_index, created_by, owner_id)
       select c.id, 'Task ' || t, t, $2, $2 from columns c, generate_series(1, $4::int) t`,
      [ws?.id, user.id, FLOWS, TASKS_PER_FLOW],
    )
    await backend.sql(
      `with tasks as (
         select t.id, c.flow_id, row_number() over (order by t.id) - 1 as n
         from kb_tasks t join kb_columns c on c.id = t.column_id join kb_flows f on f.id = c.flow_id
         where f.workspace_id = $1
       ), slots as (
         select i, date_trunc('month', now()) + ((i % 28) || ' days')::interval
                  + ((8 + (i / 28) % 10) || ' hours')::interval as start_at
         from generate_series(0, $3::int - 1) i
       )
       insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, hourly_rate_snapshot, description)
       select $2, t.id, t.flow_id, s.start_at, s.start_at + interval '25 minutes',
              case when s.i % 3 = 0 then null else 40 end, 'Entry ' || s.i
       from slots s join tasks t on t.n = s.i % (select count(*) from tasks)`,
      [ws?.id, user.id, ENTRIES],
    )

    const context = await personContext(app.browser)
    const page = await context.newPage()
    await signIn(page, app.url, email, PASSWORD)
    const month: number[] = []
    const back: number[] = []
    for (let turn = 0; turn < TURNS; turn++) {
      // A fresh page each turn: nothing of the month is cached, the week is drawn and settled.
      await page.goto(`${app.url}/bench/timesheets`)
      await page.getByRole('heading', { name: 'My Timesheets' }).waitFor()
      await page.getByTestId('time-entries').waitFor()
      await page.waitForLoadState('networkidle')
      month.push(await pressUntilDrawn(page, 'Month', ENTRIES))
      await page.getByRole('button', { name: 'Previous period' }).click()
      await page.getByTestId('time-entries').getByText('No time entries for this period').waitFor()
      // Back to the cached month: drawn from the cache, refreshed behind it.
      back.push(await pressUntilDrawn(page, 'Next period', ENTRIES))
    }
    const line = (name: string, values: number[]) => {
      const sorted = [...values].sort((a, b) => a - b)
      const f = (v: number) => v.toFixed(0).padStart(5)
      return `${name.padEnd(44)} median ${f(percentile(sorted, 50))} ms  min ${f(sorted[0] ?? NaN)}  max ${f(sorted.at(-1) ?? NaN)}`
    }
    console.log(
      `personal month, ${ENTRIES} entries over ${FLOWS} flows, ${TURNS} turns (aim: at most ${AIM_MS} ms)`,
    )
    // The machine's load beside the figures: a shared machine's figures are only as good as it is idle.
    console.log(
      `load average ${loadavg()
        .map((load) => load.toFixed(1))
        .join(' ')}`,
    )
    console.log(line('"Month" pressed to month drawn (read + draw)', month))
    console.log(line('back to the cached month, drawn', back))
    await context.close()
  } finally {
    await app.stop()
  }
}

await main()
