// A task's dialog and page in a busy flow, in Chromium against the built app and a local backend:
// a board of 1,000 cards, one task with 100 subtasks, 2,000 rows of history and 300 time entries.
// Prints, beside their aims: a click on the card until "Edit Task" shows; typing into the dialog's
// description (key press to the frame that shows it), beside a bare text area typed the same way;
// "Open" in the dialog until the task page has drawn its cards; and "Load more" of the history
// until its next rows show.
// Run: npm run -w e2e bench:task-dialog (prints figures, asserts nothing). BENCH_TURNS=<n> times
// each step n times (default 5); BENCH_KEYS=<n> keys typed per turn (default 100).
import { loadavg } from 'node:os'
import type { Locator, Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4396)
const TURNS = Number(process.env.BENCH_TURNS ?? 5)
const KEYS = Number(process.env.BENCH_KEYS ?? 100)
const KEY_DELAY_MS = 100
const CARDS = 1000
const SUBTASKS = 100
const HISTORY = 2000
const TIME_ENTRIES = 300
const PASSWORD = 'bench-password'
const AIMS = { open: 100, key: 16, page: 300, more: 100 }

/** Runs `act` in the page and resolves with the ms until `done` holds, polled every frame. */
async function timeUntil(page: Page, act: string, done: string): Promise<number> {
  return page.evaluate(
    ([act, done]) =>
      new Promise<number>((resolve, reject) => {
        const isDone = new Function(`return (${done})`) as () => boolean
        const started = performance.now()
        new Function(act)()
        const check = () => {
          if (isDone()) resolve(performance.now() - started)
          else if (performance.now() - started > 30_000) reject(new Error(`not done in 30 s: ${done}`))
          else requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    [act, done],
  )
}

const DIALOG_SHOWN = `[...document.querySelectorAll('[role="dialog"] h2')].some((h) => h.textContent === 'Edit Task')`

/** Key press to the frame after it, for each of KEYS characters typed into `box`. */
async function typeInto(page: Page, box: Locator): Promise<number[]> {
  await box.focus()
  await page.evaluate(() => {
    const keys: number[] = []
    ;(window as unknown as { benchKeys: number[] }).benchKeys = keys
    document.activeElement?.addEventListener('keydown', (event) => {
      const pressed = event.timeStamp
      // The frame after the key: its callback runs before paint, the task after it once painted.
      requestAnimationFrame(() => setTimeout(() => keys.push(performance.now() - pressed), 0))
    })
  })
  const letters = 'the quick brown fox jumps over the lazy dog '
  await box.pressSequentially(Array.from({ length: KEYS }, (_, i) => letters[i % letters.length]).join(''), {
    delay: KEY_DELAY_MS,
    timeout: 0,
  })
  await page.waitForTimeout(200)
  return page.evaluate(() => (window as unknown as { benchKeys: number[] }).benchKeys)
}

function line(label: string, values: number[], aim: number, p = 50): string {
  const sorted = [...values].sort((a, b) => a - b)
  const f = (v: number) => v.toFixed(1).padStart(7)
  const figure = percentile(sorted, p)
  return (
    `${label.padEnd(44)} ${p === 50 ? 'median' : `p${p}   `} ${f(figure)} ms  min ${f(sorted[0] ?? NaN)}  max ${f(sorted.at(-1) ?? NaN)}` +
    `  (aim: under ${aim} ms${figure < aim ? '' : ', MISSED'})`
  )
}

async function main(): Promise<void> {
  const app = await startBenchApp('task-dialog', APP_PORT)
  const { backend } = app
  try {
    const email = 'bench-task-dialog@example.test'
    const { user } = await backend.createUser({ email, password: PASSWORD, data: { full_name: 'Ada' } })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [user.id],
    )
    await backend.sql(
      `insert into kb_workspace_members (workspace_id, user_id, role) values ($1, $2, 'owner') on conflict do nothing`,
      [ws?.id, user.id],
    )
    const [flow] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Busy flow', $2) returning id`,
      [ws?.id, user.id],
    )
    // Three columns sharing the cards; the measured task is the first card of the first column.
    await backend.sql(
      `with columns as (
         insert into kb_columns (flow_id, name, order_index)
         select $1, 'Column ' || c, c from generate_series(0, 2) c returning id, order_index
       )
       insert into kb_tasks (column_id, title, order_index, priority, created_by, owner_id)
       select c.id, 'Task ' || t, t / 3, 1 + t % 4, $2, $2
       from columns c, generate_series(0, $3::int - 1) t
       where t % 3 = c.order_index`,
      [flow?.id, user.id, CARDS],
    )
    const [task] = await backend.sql<{ id: string }>(
      `select t.id from kb_tasks t join kb_columns c on c.id = t.column_id
       where c.flow_id = $1 and c.order_index = 0 and t.order_index = 0`,
      [flow?.id],
    )
    await backend.sql(
      `insert into kb_task_subtasks (task_id, title, order_index, created_by)
       select $1, 'Step ' || s, s, $2 from generate_series(0, $3::int - 1) s`,
      [task?.id, user.id, SUBTASKS],
    )
    await backend.sql(
      `insert into kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value, created_at)
       select $1, $2, 'updated', 'title', 'Title ' || a, 'Title ' || a + 1, now() - make_interval(secs => a)
       from generate_series(1, $3::int) a`,
      [task?.id, user.id, HISTORY],
    )
    await backend.sql(
      `insert into kb_time_entries (user_id, task_id, flow_id, start_time, end_time, duration_seconds)
       select $1, $2, $3, now() - make_interval(hours => e + 1), now() - make_interval(hours => e), 3600
       from generate_series(1, $4::int) e`,
      [user.id, task?.id, flow?.id, TIME_ENTRIES],
    )
    await backend.sql('analyze')

    const context = await personContext(app.browser)
    const page = await context.newPage()
    await signIn(page, app.url, email, PASSWORD)
    const boardUrl = `${app.url}/bench/flow/${flow?.id}/kanban`
    const card = `document.querySelector('[data-task-id="${task?.id}"] [data-slot="task-card"]')`
    const opened: number[] = []
    const keys: number[] = []
    const pages: number[] = []
    const more: number[] = []
    const bareKeys: number[] = []
    const pageDrawn = [
      `document.querySelectorAll('[data-slot="subtask-row"]').length === ${SUBTASKS}`,
      `document.querySelectorAll('[data-slot="activity-row"]').length > 0`,
      `document.querySelector('[data-slot="task-page"]')?.textContent?.includes('${TIME_ENTRIES} entries')`,
    ].join(' && ')
    for (let turn = 0; turn < TURNS; turn++) {
      await page.goto(boardUrl)
      await page.locator(`[data-task-id="${task?.id}"]`).waitFor({ timeout: 60_000 })
      await page.waitForLoadState('networkidle')
      // The first opening reads the task's people and groups; the later ones find them cached.
      opened.push(await timeUntil(page, `${card}.click()`, DIALOG_SHOWN))
      keys.push(...(await typeInto(page, page.getByPlaceholder('Enter task description (optional)'))))
      await page.keyboard.press('Escape')
      await page.getByRole('dialog').waitFor({ state: 'detached' })
      opened.push(await timeUntil(page, `${card}.click()`, DIALOG_SHOWN))
      await page.getByRole('dialog').getByRole('button', { name: 'Open', exact: true }).waitFor()
      pages.push(
        await timeUntil(
          page,
          `[...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent === 'Open').click()`,
          pageDrawn,
        ),
      )
      await page.waitForLoadState('networkidle')
      for (let load = 1; load <= 3; load++) {
        const rows = 20 * (load + 1)
        more.push(
          await timeUntil(
            page,
            `[...document.querySelectorAll('button')].find((b) => b.textContent?.startsWith('Load more')).click()`,
            `document.querySelectorAll('[data-slot="activity-row"]').length >= ${rows}`,
          ),
        )
      }
      // A bare text area on the same page, typed the same way: what the machine costs a key.
      await page.evaluate(() => {
        const bare = document.createElement('textarea')
        bare.id = 'bench-bare'
        document.body.append(bare)
      })
      bareKeys.push(...(await typeInto(page, page.locator('#bench-bare'))))
    }
    console.log(
      `task of ${SUBTASKS} subtasks, ${HISTORY} history rows, ${TIME_ENTRIES} time entries on a board of ${CARDS} cards, ${TURNS} turns`,
    )
    // The machine's load beside the figures: a shared machine's figures are only as good as it is idle.
    console.log(
      `load average ${loadavg()
        .map((load) => load.toFixed(1))
        .join(' ')}`,
    )
    console.log(line('click on the card until "Edit Task" shows', opened, AIMS.open))
    console.log(line(`typing in the dialog: key to frame (${keys.length} keys)`, keys, AIMS.key, 95))
    console.log(line(`a bare text area beside it: key to frame`, bareKeys, AIMS.key, 95))
    console.log(line('"Open" until the task page draws its cards', pages, AIMS.page))
    console.log(line('"Load more" until the next history rows show', more, AIMS.more))
    await context.close()
  } finally {
    await app.stop()
  }
}

await main()
