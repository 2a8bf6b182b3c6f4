// The team timesheets of a busy team in Chromium against a local backend: 50 people, 20 flows and
// 10,000 closed entries in each of this month and the last. Times, median of 7 rounds (each after a
// fresh page load, so nothing is cached): the in-app move from the home page to the team page until
// the cards show their totals and every chart's bars are drawn; the switch to Month and the step to
// the previous month until drawn again; opening one member's lines until they show. Counts the
// reads of each kind the page made.
// Run: npm run -w e2e bench:team-timesheets (prints figures, asserts nothing). BENCH_APP_PORT moves
// the app's port (default 4391). TEAM_BENCH_BASELINE=<git ref> also builds that commit's web app,
// served on the port after next, and measures both in turns, printing the ratios.
import { loadavg } from 'node:os'
import type { Page } from '@playwright/test'
import {
  baselineWebRoot,
  personContext,
  signIn,
  startBenchApp,
  type BenchApp,
  type BenchBackend,
  runBench,
} from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4391)
const PASSWORD = 'bench-password-1'
const MEMBERS = 50
const FLOWS = 20
const ENTRIES = 10_000
const ROUNDS = 7
// A git ref whose web app is measured too, in turns with this tree's, for the ratios.
const BASELINE = process.env.TEAM_BENCH_BASELINE

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN

async function busyTeam(backend: BenchBackend) {
  const people = []
  for (let i = 0; i < MEMBERS; i += 10)
    people.push(
      ...(await Promise.all(
        Array.from({ length: Math.min(10, MEMBERS - i) }, (_, j) =>
          backend.createUser({
            email: `team-page-${i + j}@example.test`,
            password: PASSWORD,
            data: { full_name: `Member ${i + j + 1}` },
          }),
        ),
      )),
    )
  const ids = people.map((p) => p.user.id)
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Busy team', 'busy', $1) returning id`,
    [ids[0]],
  )
  await backend.sql(
    `insert into kb_workspace_members (workspace_id, user_id, role) select $1, unnest($2::uuid[]), 'member'`,
    [ws!.id, ids.slice(1)],
  )
  // Every person, flow and day of this month and the last, lengths from 10 minutes to 3 hours that
  // differ between the months, so each month's total tells it apart.
  await backend.sql(
    `with f as (
       insert into kb_flows (workspace_id, name, created_by)
       select $1, 'Flow ' || n, $2 from generate_series(1, $3::int) n returning id
     ), c as (
       insert into kb_columns (flow_id, name) select id, 'To do' from f returning id, flow_id
     ), t as (
       insert into kb_tasks (column_id, title, created_by, owner_id)
       select id, 'Work', $2, $2 from c returning id, column_id
     ), tasks as (
       select t.id as task_id, c.flow_id, row_number() over (order by t.id) - 1 as k
       from t join c on c.id = t.column_id
     ), months as (
       select m, date_trunc('month', now()) - interval '1 month' * m as first from generate_series(0, 1) m
     ), spans as (
       select i, $4::uuid[] as ids, months.first
         + make_interval(secs => ((i * 7919) % (extract(epoch from (months.first + interval '1 month' - months.first))::int - 14400))::int) as start,
         make_interval(secs => (600 + (i * 104729 + months.m * 3331) % 10200)::int) as length
       from months, generate_series(0, $5::int - 1) i
     )
     insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, hourly_rate_snapshot)
     select s.ids[1 + (s.i * 7) % cardinality(s.ids)], tasks.task_id, tasks.flow_id, s.start, s.start + s.length,
       case when s.i % 3 = 0 then null else 40 + s.i % 5 * 10 end
     from spans s join tasks on tasks.k = s.i % $3::int`,
    [ws!.id, ids[0], FLOWS, ids, ENTRIES],
  )
  await backend.sql('analyze kb_time_entries')
  return { email: `team-page-0@example.test`, slug: 'busy' }
}

/**
 * Clicks the element and counts the time until the page shows the team's figures for the period:
 * a total in the cards different from the one before, a bar per member and per flow, and the
 * stacked bars over time.
 */
const clickUntilDrawn = ({ selector, text, before }: { selector: string; text?: string; before: string }) =>
  new Promise<number>((resolve, reject) => {
    const target = [...document.querySelectorAll<HTMLElement>(selector)].find(
      (el) => text === undefined || el.textContent?.trim() === text,
    )
    if (!target) return reject(new Error(`nothing to click: ${selector} ${text ?? ''}`))
    const start = performance.now()
    target.click()
    const check = () => {
      const total = document.querySelector('[data-testid="team-card-hours"] [data-testid="team-card-value"]')
      // The library's bars too, for a baseline drawn by it.
      const HOURS_BAR = '[data-testid="hours-bar"], .recharts-bar-rectangle path'
      const STACK_SEGMENT = '[data-slot="bar-segment"], .recharts-bar-rectangle path'
      const bars = (id: string, bar: string) =>
        document.querySelectorAll(
          bar
            .split(', ')
            .map((one) => `[data-testid="${id}"] ${one}`)
            .join(', '),
        ).length
      if (
        total &&
        total.textContent !== before &&
        bars('hours-by-member', HOURS_BAR) === 50 &&
        bars('hours-by-project', HOURS_BAR) === 20 &&
        bars('hours-over-time', STACK_SEGMENT) > 0
      )
        return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the page was not drawn in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

const clickUntilLines = (selector: string) =>
  new Promise<number>((resolve, reject) => {
    const row = document.querySelector<HTMLElement>(selector)
    if (!row) return reject(new Error('no member row'))
    const start = performance.now()
    row.click()
    const check = () => {
      if (document.querySelectorAll('[data-testid="member-entry-lines"] tbody tr').length > 0)
        return resolve(performance.now() - start)
      if (performance.now() - start > 30_000) return reject(new Error('the lines did not show in 30 s'))
      requestAnimationFrame(check)
    }
    requestAnimationFrame(check)
  })

const shownTotal = (page: Page) =>
  page.evaluate(
    () =>
      document.querySelector('[data-testid="team-card-hours"] [data-testid="team-card-value"]')
        ?.textContent ?? '',
  )

interface Subject {
  name: string
  app: BenchApp
  page: Page
  team: { email: string; slug: string }
  reads: { summary: number; entries: number }
  figures: { page: number[]; month: number[]; previous: number[]; lines: number[] }
  perRound: { summary: number[]; entries: number[] }
}

/** A backend with the busy team and one build of the web app, signed in as the team's owner. */
async function subject(name: string, port: number, root?: string): Promise<Subject> {
  const app = await startBenchApp('team-timesheets', port, root)
  const team = await busyTeam(app.backend)
  const page = await (await personContext(app.browser)).newPage()
  const reads = { summary: 0, entries: 0 }
  page.on('request', (request) => {
    if (request.url().includes('/rpc/get_workspace_team_time_summary')) reads.summary += 1
    if (request.url().includes('/rpc/get_workspace_team_timesheets')) reads.entries += 1
  })
  await signIn(page, app.url, team.email, PASSWORD)
  const figures = { page: [], month: [], previous: [], lines: [] }
  return { name, app, page, team, reads, figures, perRound: { summary: [], entries: [] } }
}

async function round({ app, page, team, reads, figures, perRound }: Subject): Promise<void> {
  await page.goto(`${app.url}/${team.slug}`)
  await page.locator('[data-testid="time-overview"]').waitFor({ timeout: 60_000 })
  reads.summary = 0
  reads.entries = 0
  figures.page.push(
    await page.evaluate(clickUntilDrawn, { selector: `a[href="/${team.slug}/team-timesheets"]`, before: '' }),
  )
  const summaryReads = reads.summary
  figures.month.push(
    await page.evaluate(clickUntilDrawn, {
      selector: 'button',
      text: 'Month',
      before: await shownTotal(page),
    }),
  )
  figures.previous.push(
    await page.evaluate(clickUntilDrawn, {
      selector: 'button[aria-label="Previous period"]',
      before: await shownTotal(page),
    }),
  )
  const entriesBefore = reads.entries
  figures.lines.push(await page.evaluate(clickUntilLines, '[data-testid="member-row"]'))
  perRound.summary.push(summaryReads)
  perRound.entries.push(reads.entries - entriesBefore)
}

async function main(): Promise<void> {
  const subjects: Subject[] = []
  try {
    subjects.push(await subject('this tree', APP_PORT))
    if (BASELINE)
      subjects.push(await subject(BASELINE, APP_PORT + 2, baselineWebRoot(BASELINE, 'bench-team-timesheets')))
    // In turns, so both builds meet the same load of the machine.
    for (let i = 0; i < ROUNDS; i++) for (const s of subjects) await round(s)
    const [own, baseline] = subjects
    const line = (name: string, key: keyof Subject['figures'], aim: number) => {
      const values = own!.figures[key]
      let text = `${name.padEnd(44)} median ${median(values).toFixed(0)} ms (aim ≤${aim} ms)  [${values.map((v) => v.toFixed(0)).join(', ')}]`
      if (baseline) {
        const before = median(baseline.figures[key])
        text += `  baseline ${before.toFixed(0)} ms, ratio ${(median(values) / before).toFixed(2)}`
      }
      console.log(text)
    }
    console.log(
      `team of ${MEMBERS}, ${FLOWS} flows, ${ENTRIES} entries this month and last; ${ROUNDS} rounds`,
    )
    line('home → team page, cards and bars drawn', 'page', 300)
    line('Week → Month, drawn', 'month', 250)
    line('Month → previous month, drawn', 'previous', 250)
    line("opening one member's lines", 'lines', 150)
    console.log(
      `reads on opening the page: ${median(own!.perRound.summary)} summary, per opened member: ${median(own!.perRound.entries)} entries read`,
    )
    console.log(
      `load average at the end: ${loadavg()
        .map((v) => v.toFixed(2))
        .join(' ')}`,
    )
  } finally {
    for (const s of subjects) await s.app.stop()
  }
}

runBench(main)
