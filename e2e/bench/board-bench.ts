// The board with 1,000 cards over 10 columns, in Chromium against a local backend: how long until
// every column is drawn with its first cards and until every column fills the window (after a page
// load and after a move within the program), the times of the frames that handle a move while a
// card is dragged across the board (see drag-frames.ts) beside the floor of an empty page and of a
// dialog's backdrop alone dragged the same way, and which cards draw again during the drag. Each
// page load is measured in turns with a plain page (no framework) that makes the same read of the
// tasks and draws all 1,000 cards, and the ratio of the two is printed.
// Run: npm run -w e2e bench:board (prints figures, asserts nothing). BOARD_BENCH_BASELINE=<git ref>
// also builds the web app of that commit and measures both in turns, printing the ratios;
// BOARD_BENCH_LOADS=<n> takes the medians of n loads instead of 3 on a busy machine.
// BOARD_BENCH_PROFILE=1 profiles a page load and an in-app navigation of each build instead of
// dragging, and prints how long the main thread ran and where its time went from the tasks' answer
// to every column drawn;
// BOARD_BENCH_TRACE_DIR=<dir> also writes each profiled load's trace and CPU profile there, as JSON
// with the load's figures, for a closer look task by task. BOARD_BENCH_TRACE_DRAG=1 traces one
// more drag and prints where its frames' time went, at p50 and p95 (its trace written to
// BOARD_BENCH_TRACE_DIR too, where given). A written trace is of an unminified build, to be read.
import { execFileSync } from 'node:child_process'
import { mkdirSync, writeFileSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium, type Browser, type Page, type Request } from '@playwright/test'
import { LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'
import { BOARD_PASSWORD, board, person, type BoardSetup } from '../fixtures/board.ts'
import { FRAME_APPS, serviceClientOf, signInThroughForm } from '../fixtures/frame.ts'
import { serviceKeyVariable } from '../fixtures/frame-apps.ts'
import { loadBackendTesting, webRoot } from '../fixtures/global-setup.ts'
import { baselineWebRoot, serveWebApp } from './bench-app.ts'
import {
  floorFrames,
  frameTimes,
  startDragFrames,
  stopDragFrames,
  traceDrag,
  type Frame,
} from './drag-frames.ts'

/** What the benchmark's build of the page keeps: card renders by task id. */
interface BenchWindow {
  __boardCardRenders?: Record<string, number>
  __boardCardMounts?: Record<string, number>
}

const COLUMNS = 10
const CARDS_PER_COLUMN = 100
const LOADS = Number(process.env.BOARD_BENCH_LOADS ?? 3)
const DRAG_STEPS = 120
const PROFILE = process.env.BOARD_BENCH_PROFILE === '1'
const BASELINE = process.env.BOARD_BENCH_BASELINE
const TRACE_DIR = process.env.BOARD_BENCH_TRACE_DIR
const TRACE_DRAG = process.env.BOARD_BENCH_TRACE_DRAG === '1'
const VIEWPORT = { width: 3300, height: 1000 }
const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..')

/** Figures by name: times in ms, or counts and sizes where the name says so. */
type Figures = Record<string, number>

/** One build of the web app: this tree's, or the baseline commit's. */
interface App {
  name: string
  url: string
  /** Where its build is, which its server serves. */
  outDir: string
  page: Page
  /** The address of the tasks read of its last page load. */
  tasksAddress?: string
}

const quantile = (sorted: number[], q: number) =>
  sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]!
const median = (values: number[]) =>
  quantile(
    [...values].sort((a, b) => a - b),
    0.5,
  )
const boardPath = (setup: BoardSetup) => `/${setup.slug}/flow/${setup.flowId}/kanban`

/** Ten columns of a hundred cards, every card the owner's, so each one can be dragged. */
async function bigBoard(): Promise<{ setup: BoardSetup; email: string }> {
  const owner = await person('board-bench')
  const setup = await board(owner, [], {})
  const service = serviceClientOf('instant')
  for (let c = 0; c < COLUMNS; c++) {
    const name = `Stage ${c + 1}`
    const column = await service
      .from('kb_columns')
      .insert({ flow_id: setup.flowId, name, order_index: c })
      .select('id')
      .single()
    if (column.error) throw column.error
    const columnId = (column.data as { id: string }).id
    setup.columns[name] = columnId
    const rows = Array.from({ length: CARDS_PER_COLUMN }, (_, i) => ({
      column_id: columnId,
      title: `Card ${c + 1}.${i + 1}`,
      description: i % 3 === 0 ? 'A line of description' : null,
      priority: i % 5 === 0 ? null : (i % 4) + 1,
      order_index: i,
      created_by: owner.id,
      owner_id: owner.id,
    }))
    // The backend makes each card's responsible person its first assignee.
    const tasks = await service.from('kb_tasks').insert(rows)
    if (tasks.error) throw tasks.error
  }
  return { setup, email: owner.email }
}

const START_COUNTING = `(() => {
  window.__boardCardRenders = {}
  window.__boardCardMounts = {}
})()`

/**
 * The page's clocks once every column is drawn with its first cards and once every column's cards
 * reach the window's bottom edge; false before the latter. Polled each frame, it keeps the first
 * on the window meanwhile.
 */
const drawnAndFilledAt = (columns: number) => {
  const page = window as { __boardDrawnAt?: number }
  const now = performance.now()
  const shown = document.querySelectorAll('[data-slot="kanban-board"] > [data-slot="kanban-column"]')
  if (shown.length !== columns) return false
  const lasts = [...shown].map((column) => [...column.querySelectorAll('[data-slot="task-card"]')].pop())
  if (lasts.some((card) => !card)) return false
  page.__boardDrawnAt ??= now
  if (lasts.some((card) => card!.getBoundingClientRect().bottom < innerHeight)) return false
  const drawn = page.__boardDrawnAt
  delete page.__boardDrawnAt
  return { drawn, filled: now }
}

/**
 * Stands in for React's developer tools before the page's scripts run, so the renderer reports each
 * commit of the page to it; the page keeps their times by its clock. The cards' draws are counted
 * from the start too.
 */
const COUNT_COMMITS = `(() => {
  window.__boardCardRenders = {}
  window.__boardCardMounts = {}
  const commits = (window.__boardCommits = [])
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE: () => {},
    onCommitFiberRoot: () => void commits.push(performance.now()),
    onCommitFiberUnmount: () => {},
    onPostCommitFiberRoot: () => {},
  }
})()`

/** How many commits the page made between two moments of its clock, the last included. */
const commitsBetween = (page: Page, from: number, to: number) =>
  page.evaluate(
    ([from, to]) =>
      ((window as { __boardCommits?: number[] }).__boardCommits ?? []).filter((at) => at > from && at <= to)
        .length,
    [from, to],
  )

const PLAIN_PAGE = 'plain-board.html'

/**
 * The plain page: the stored session's token, the tasks read whose address its fragment carries
 * (the app's own), and every card drawn in its column with what the app's card shows, as text.
 */
const plainBoardPage = (publishableKey: string) => `<!doctype html>
<html lang="en">
<head>
<meta charset="UTF-8" />
<title>Plain board</title>
<style>
  body { margin: 0; font: 14px system-ui, sans-serif; }
  .board { display: grid; grid-auto-flow: column; grid-auto-columns: 280px; gap: 16px; padding: 16px 32px; }
  .column { display: flex; flex-direction: column; gap: 8px; padding: 10px; border: 1px solid #ddd; border-radius: 8px; background: #f6f6f7; }
  .card { display: flex; flex-direction: column; gap: 8px; padding: 12px; border: 1px solid #ddd; border-radius: 6px; background: #fff; }
  .top, .line, .foot { display: flex; justify-content: space-between; gap: 8px; }
  .title { margin: 0; font-weight: 500; overflow-wrap: anywhere; }
  .badge { flex-shrink: 0; padding: 0 8px; border-radius: 6px; background: #eee; font-size: 12px; }
  .line { color: #666; font-size: 12px; }
  .avatar { display: inline-flex; width: 24px; height: 24px; align-items: center; justify-content: center; border-radius: 50%; background: #ddd; font-size: 10px; }
</style>
</head>
<body>
<script>
  const PRIORITIES = { 1: 'Low', 2: 'Medium', 3: 'High', 4: 'Urgent' }
  const element = (tag, className, text) => {
    const made = document.createElement(tag)
    if (className) made.className = className
    if (text !== undefined) made.textContent = text
    return made
  }
  const card = (task) => {
    const drawn = element('div', 'card')
    drawn.dataset.slot = 'task-card'
    const top = element('div', 'top')
    top.append(element('p', 'title', task.title))
    if (PRIORITIES[task.priority]) top.append(element('span', 'badge', PRIORITIES[task.priority]))
    drawn.append(top)
    if (task.description || task.due_date) {
      const line = element('div', 'line')
      line.append(element('span', '', task.description ?? ''))
      if (task.due_date) line.append(element('span', '', new Date(task.due_date).toLocaleDateString()))
      drawn.append(line)
    }
    if (task.kb_task_assignees.length > 0) {
      const foot = element('div', 'foot')
      for (const assignee of task.kb_task_assignees) {
        const name = assignee.kb_profiles?.full_name || assignee.kb_profiles?.username || '?'
        foot.append(element('span', 'avatar', name.slice(0, 2).toUpperCase()))
      }
      drawn.append(foot)
    }
    return drawn
  }
  const stored = Object.keys(localStorage).find((key) => key.endsWith('-auth-token'))
  const token = JSON.parse(localStorage.getItem(stored)).access_token
  fetch(decodeURIComponent(location.hash.slice(1)), {
    headers: { apikey: ${JSON.stringify(publishableKey)}, Authorization: 'Bearer ' + token },
  })
    .then((answer) => answer.json())
    .then((columns) => {
      const board = element('div', 'board')
      board.dataset.slot = 'kanban-board'
      for (const column of columns) {
        const drawn = element('div', 'column')
        drawn.dataset.slot = 'kanban-column'
        for (const task of column.kb_tasks) drawn.append(card(task))
        board.append(drawn)
      }
      document.body.append(board)
    })
</script>
</body>
</html>
`

/** The board's read of the flow's tasks: from the tasks table, or through the flow's columns. */
function readsFlowTasks(address: string): boolean {
  const url = new URL(address)
  if (url.pathname.endsWith('/rest/v1/kb_tasks')) return true
  return (
    url.pathname.endsWith('/rest/v1/kb_columns') && !!url.searchParams.get('select')?.startsWith('kb_tasks(')
  )
}

/**
 * The read of the tasks that the drawn columns show, timed by the browser: the last one answered
 * before they were drawn, as a later refresh of the same read draws nothing new. Another origin
 * hides its timings from the page.
 */
function watchTasksRead(page: Page) {
  const reads: Request[] = []
  const seen = (request: Request) => {
    if (readsFlowTasks(request.url())) reads.push(request)
  }
  page.on('requestfinished', seen)
  /** `since` and `drawnAt` in ms of the epoch. */
  return async (since: number, drawnAt: number) => {
    page.off('requestfinished', seen)
    const answeredAt = (request: Request) => request.timing().startTime + request.timing().responseEnd
    const request = reads.filter((read) => answeredAt(read) <= drawnAt).pop() ?? reads[0]
    if (!request) throw new Error('the tasks were not read')
    const timing = request.timing()
    const body = await (await request.response())!.body()
    const asked = timing.startTime - since
    return {
      asked: asked + timing.requestStart,
      firstByte: asked + timing.responseStart,
      answered: asked + timing.responseEnd,
      bytes: body.length,
      address: request.url(),
    }
  }
}

/** One load of the board, split at the tasks' read, in ms from the start of the navigation. */
function split(
  prefix: string,
  drawn: number,
  filled: number,
  read: Awaited<ReturnType<ReturnType<typeof watchTasksRead>>>,
) {
  return {
    [`${prefix} to all columns drawn`]: drawn,
    [`${prefix} to the window filled with cards`]: filled,
    [`${prefix}: until the tasks are asked for`]: read.asked,
    [`${prefix}: tasks asked to first byte (backend)`]: read.firstByte - read.asked,
    [`${prefix}: first byte to tasks answered`]: read.answered - read.firstByte,
    [`${prefix}: tasks answered to all columns drawn`]: drawn - read.answered,
    'tasks answer size (KiB)': read.bytes / 1024,
  }
}

/** When the board is drawn and then filled, by the page's clock. */
async function drawnAndFilled(page: Page): Promise<{ drawn: number; filled: number }> {
  const handle = await page.waitForFunction(drawnAndFilledAt, COLUMNS, { polling: 'raf', timeout: 120_000 })
  return (await handle.jsonValue()) as { drawn: number; filled: number }
}

/** A page load of the board for a signed-in person, from navigation to every column drawn. */
async function pageLoad(app: App, setup: BoardSetup, onDrawn?: (pageMs: number) => void): Promise<Figures> {
  const tasksRead = watchTasksRead(app.page)
  await app.page.goto(`${app.url}${boardPath(setup)}`)
  const { drawn, filled } = await drawnAndFilled(app.page)
  onDrawn?.(drawn)
  const timeOrigin = await app.page.evaluate(() => performance.timeOrigin)
  const read = await tasksRead(timeOrigin, timeOrigin + drawn)
  app.tasksAddress = read.address
  const commits = await commitsBetween(app.page, read.answered, drawn)
  // A card whose body is put in again once the page's reads have come in was drawn for nothing.
  await app.page.waitForLoadState('networkidle')
  const mountedAgain = await app.page.evaluate(
    () =>
      Object.values((window as BenchWindow).__boardCardMounts ?? {}).filter((mounts) => mounts > 1).length,
  )
  return {
    ...split('page load', drawn, filled, read),
    'page load: commits from the tasks answered to all columns drawn (count)': commits,
    'page load: cards put in more than once until the reads are done (count)': mountedAgain,
  }
}

/** A load of the plain page, making the app's tasks read at the address its last load used. */
async function plainPageLoad(app: App, address: string): Promise<Figures> {
  const tasksRead = watchTasksRead(app.page)
  await app.page.goto(`${app.url}/${PLAIN_PAGE}#${encodeURIComponent(address)}`)
  const { drawn, filled } = await drawnAndFilled(app.page)
  const timeOrigin = await app.page.evaluate(() => performance.timeOrigin)
  return split('plain page load', drawn, filled, await tasksRead(timeOrigin, timeOrigin + drawn))
}

/**
 * From the team's home page to the board within the running program (the router follows the
 * address), with nothing of the board read yet: what the board itself costs.
 */
async function inAppNavigation(
  app: App,
  setup: BoardSetup,
  onDrawn?: (pageMs: number) => void,
): Promise<Figures> {
  await app.page.goto(`${app.url}/${setup.slug}`)
  await app.page.locator('[data-slot="app-header"]').waitFor({ timeout: 120_000 })
  await app.page.waitForLoadState('networkidle')
  // Playwright compiles its own script in the page on the first wait for a function in a document:
  // done now, that is not counted as the move's.
  await app.page.waitForFunction(() => true)
  const tasksRead = watchTasksRead(app.page)
  const started = await app.page.evaluate((to) => {
    const at = performance.now()
    history.pushState(null, '', to)
    dispatchEvent(new PopStateEvent('popstate'))
    return performance.timeOrigin + at
  }, boardPath(setup))
  const { drawn, filled } = await drawnAndFilled(app.page)
  onDrawn?.(drawn)
  const timeOrigin = await app.page.evaluate(() => performance.timeOrigin)
  const since = timeOrigin - started
  const read = await tasksRead(started, timeOrigin + drawn)
  return {
    ...split('in-app navigation', since + drawn, since + filled, read),
    'in-app navigation: commits from the tasks answered to all columns drawn (count)': await commitsBetween(
      app.page,
      read.answered - since,
      drawn,
    ),
  }
}

interface ProfileNode {
  id: number
  callFrame: { functionName: string; url: string; lineNumber: number }
}

interface TraceEvent {
  name: string
  ph: string
  ts: number
  dur?: number
  /** The time the thread ran, where the event has it. */
  tdur?: number
  pid: number
  tid: number
}

// The top level holds the main thread's tasks themselves, with the time the thread ran in each.
const TRACE_CATEGORIES = ['devtools.timeline', 'blink.user_timing', 'toplevel']
const TASKS = new Set(['ThreadControllerImpl::RunTask', 'BlinkScheduler_PerformMicrotaskCheckpoint'])
const SYNC_MARK = 'board-bench-sync'

/** The largest entries of a tally, one line each. */
const topLines = (label: string, tally: Map<string, number>, count: number) =>
  [...tally.entries()]
    .sort((a, b) => b[1] - a[1])
    .slice(0, count)
    .map(([name, time]) => `${label} ${name}: ${time.toFixed(1)} ms`)

/**
 * The page's main thread between two moments of the page's clock, in µs of the trace's clock:
 * the time of each kind of event less the events inside it (style, layout, script, paint, ...).
 */
function mainThreadSelfTimes(events: TraceEvent[], from: number, to: number): Map<string, number> {
  const mark = events.find((event) => event.name === SYNC_MARK)
  const thread = events.filter((event) => mark && event.pid === mark.pid && event.tid === mark.tid)
  const spans = thread
    .filter((event) => event.ph === 'X' && event.dur !== undefined && event.ts >= from && event.ts < to)
    .sort((a, b) => a.ts - b.ts || b.dur! - a.dur!)
  const self = new Map<string, number>()
  const open: { end: number; name: string }[] = []
  for (const span of spans) {
    while (open.length > 0 && open[open.length - 1]!.end <= span.ts) open.pop()
    const parent = open[open.length - 1]
    if (parent) self.set(parent.name, (self.get(parent.name) ?? 0) - span.dur! / 1000)
    self.set(span.name, (self.get(span.name) ?? 0) + span.dur! / 1000)
    open.push({ end: span.ts + span.dur!, name: span.name })
  }
  return self
}

/**
 * The time the page's main thread ran between two moments of the trace's clock, in ms: less
 * swayed by the machine's load than the time that passed. A task partly inside counts in part.
 */
function mainThreadRan(events: TraceEvent[], from: number, to: number): number {
  const mark = events.find((event) => event.name === SYNC_MARK)
  const tasks = events
    .filter((event) => mark && event.pid === mark.pid && event.tid === mark.tid)
    .filter((event) => TASKS.has(event.name) && event.ph === 'X' && event.dur && event.tdur !== undefined)
    .sort((a, b) => a.ts - b.ts)
  let ran = 0
  let end = -Infinity
  for (const task of tasks) {
    // Only the outermost: a checkpoint inside a task is part of it.
    if (task.ts < end) continue
    end = task.ts + task.dur!
    const inside = Math.min(end, to) - Math.max(task.ts, from)
    if (inside > 0) ran += (task.tdur! * inside) / task.dur!
  }
  return ran / 1000
}

/** Script time by function (or, with `byFile`, by script file) between two moments of the trace's clock. */
function functionSelfTimes(
  profile: { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[]; startTime: number },
  from: number,
  to: number,
  byFile = false,
): Map<string, number> {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]))
  const self = new Map<string, number>()
  let at = profile.startTime
  profile.samples.forEach((id, i) => {
    const delta = profile.timeDeltas[i] ?? 0
    at += delta
    const frame = nodes.get(id)?.callFrame
    if (!frame || at < from || at >= to) return
    const file = frame.url.split('/').pop() ?? ''
    const name = byFile
      ? file || frame.functionName
      : `${frame.functionName || '(anonymous)'} ${file}:${frame.lineNumber + 1}`
    self.set(name, (self.get(name) ?? 0) + delta / 1000)
  })
  return self
}

/**
 * One load under the browser's tracer and CPU profiler: every request's time span from the
 * navigation's start, and the main thread's work from the tasks' answer to every column drawn, by
 * kind of work and by function.
 */
async function profiledLoad(
  app: App,
  setup: BoardSetup,
  load: (app: App, setup: BoardSetup, onDrawn: (pageMs: number) => void) => Promise<Figures>,
): Promise<string[]> {
  const { page } = app
  const cdp = await page.context().newCDPSession(page)
  const events: TraceEvent[] = []
  cdp.on('Tracing.dataCollected', ({ value }) => void events.push(...(value as unknown as TraceEvent[])))
  await cdp.send('Profiler.enable')
  await cdp.send('Profiler.setSamplingInterval', { interval: 500 })
  const requests: Request[] = []
  const seen = (request: Request) => void requests.push(request)
  page.on('requestfinished', seen)
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: TRACE_CATEGORIES },
  })
  await cdp.send('Profiler.start')
  const drawn = { at: 0 }
  const figures = await load(app, setup, (pageMs) => (drawn.at = pageMs))
  page.off('requestfinished', seen)
  const { profile } = (await cdp.send('Profiler.stop')) as unknown as {
    profile: { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[]; startTime: number }
  }
  // A mark on the page ties its clock to the trace's.
  const { now, timeOrigin } = await page.evaluate((name) => {
    performance.mark(name)
    return { now: performance.now(), timeOrigin: performance.timeOrigin }
  }, SYNC_MARK)
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve))
  await cdp.send('Tracing.end')
  await complete
  await cdp.detach()
  if (TRACE_DIR) {
    mkdirSync(TRACE_DIR, { recursive: true })
    const file = path.join(TRACE_DIR, `${load.name}-${new URL(app.url).port}.json`)
    writeFileSync(file, JSON.stringify({ traceEvents: events, profile, drawnAt: drawn.at, figures }))
  }
  const mark = events.find((event) => event.name === SYNC_MARK)
  if (!mark) throw new Error('the trace has no mark of the page clock')
  const traceAt = (pageMs: number) => mark.ts + (pageMs - now) * 1000
  const prefix = Object.keys(figures)[0]!.split(' to ')[0]!
  const drawnMs = figures[`${prefix} to all columns drawn`]!
  const drawingMs = figures[`${prefix}: tasks answered to all columns drawn`]!
  const from = traceAt(drawn.at - drawingMs)
  const to = traceAt(drawn.at)
  // Requests in ms from the navigation's start; for a move within the program only those after it.
  const startedAt = drawn.at - drawnMs
  const timeline = requests.flatMap((request) => {
    const timing = request.timing()
    const start = timing.startTime - timeOrigin - startedAt
    if (start < 0) return []
    const url = new URL(request.url())
    const name = `${url.pathname}${url.search.slice(0, 40)}`
    return [`request ${name}: ${start.toFixed(0)} to ${(start + timing.responseEnd).toFixed(0)} ms`]
  })
  return [
    `${prefix}: ${drawnMs.toFixed(0)} ms to all columns drawn, ${drawingMs.toFixed(0)} ms of them after the tasks' answer`,
    `  the main thread ran ${mainThreadRan(events, traceAt(drawn.at - drawnMs), to).toFixed(0)} ms until all columns were drawn, ${mainThreadRan(events, from, to).toFixed(0)} ms of them after the tasks' answer`,
    ...timeline.map((line) => `  ${line}`),
    `  after the tasks' answer, the main thread by kind of work:`,
    ...topLines('    ', mainThreadSelfTimes(events, from, to), 14),
    `  after the tasks' answer, script by file:`,
    ...topLines('    ', functionSelfTimes(profile, from, to, true), 10),
    `  after the tasks' answer, script by function:`,
    ...topLines('    ', functionSelfTimes(profile, from, to), 25),
  ]
}

/**
 * A card of the first column dragged over every column to the last, with the frames it cost; under
 * the tracer with `traced`, which gets where the frames' time went.
 */
async function dragAcross(app: App, setup: BoardSetup, traced?: string[]): Promise<Figures> {
  const { page } = app
  await page.goto(`${app.url}${boardPath(setup)}`)
  // The drag starts on a board drawn to its last stage: the frames that fill the window are no drag's.
  await drawnAndFilled(page)
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))))
  const from = page
    .locator('[data-slot="kanban-column"][data-column-name="Stage 1"] [data-slot="kanban-item"]')
    .nth(1)
  const to = page
    .locator(`[data-slot="kanban-column"][data-column-name="Stage ${COLUMNS}"] [data-slot="kanban-item"]`)
    .nth(1)
  const movedId = await from.getAttribute('data-task-id')
  const a = (await from.boundingBox())!
  const b = (await to.boundingBox())!
  await page.evaluate(START_COUNTING)
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2)
  await page.mouse.down()
  await page.mouse.move(a.x + a.width / 2 + 12, a.y + a.height / 2 + 12, { steps: 4 })
  await page.locator('[data-slot="kanban-item"][data-dragging]').waitFor({ state: 'attached' })
  const drag = async () => {
    await startDragFrames(page)
    await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: DRAG_STEPS })
    return stopDragFrames(page)
  }
  let recorded: Frame[] = []
  if (traced) {
    const saveTo = TRACE_DIR && path.join(TRACE_DIR, `drag-${new URL(app.url).port}.json`)
    traced.push(...(await traceDrag(page, async () => (recorded = await drag()), saveTo)))
  } else recorded = await drag()
  const frames = frameTimes(recorded)
  const counts = () =>
    page.evaluate(() => {
      const bench = window as unknown as BenchWindow
      const counted = { renders: { ...bench.__boardCardRenders }, mounts: { ...bench.__boardCardMounts } }
      bench.__boardCardRenders = {}
      bench.__boardCardMounts = {}
      return counted
    })
  const during = await counts()
  await page.mouse.up()
  const stored = async () => {
    const { data } = await serviceClientOf('instant')
      .from('kb_tasks')
      .select('column_id')
      .eq('id', movedId!)
      .single()
    return (data as { column_id: string } | null)?.column_id
  }
  const deadline = Date.now() + 60_000
  while ((await stored()) !== setup.columns[`Stage ${COLUMNS}`] && Date.now() < deadline)
    await page.waitForTimeout(200)
  await page.waitForLoadState('networkidle')
  const after = await counts()
  // Drawn again: more renders than first draws; a card scrolled near the window is drawn once.
  const again = ({ renders, mounts }: typeof during) =>
    Object.keys(renders).filter((id) => id !== movedId && (renders[id] ?? 0) > (mounts[id] ?? 0)).length
  const sum = (counted: Record<string, number>) => Object.values(counted).reduce((s, n) => s + n, 0)
  return {
    'drag frames (count)': frames.length,
    'drag frame time p50': quantile(frames, 0.5),
    'drag frame time p95': quantile(frames, 0.95),
    'drag frame time max': frames[frames.length - 1] ?? NaN,
    'cards drawn during the drag (count)': sum(during.renders),
    'cards drawn for the first time during the drag (count)': sum(during.mounts),
    'unmoved cards drawn again during the drag (count)': again(during),
    'unmoved cards drawn again from the drop until saved (count)': again(after),
  }
}

/** Signed in through the form, in a window wide enough for all ten columns so a drag needs no scrolling. */
async function signedIn(browser: Browser, url: string, email: string): Promise<Page> {
  const context = await browser.newContext({ viewport: VIEWPORT })
  await context.addInitScript(COUNT_COMMITS)
  const page = await context.newPage()
  await page.goto(url)
  await signInThroughForm(page, email, BOARD_PASSWORD)
  // Password hashing yields to requests on a busy machine.
  await page.locator('[data-slot="app-header"]').waitFor({ timeout: 120_000 })
  return page
}

function print(apps: App[], runs: Map<string, Figures[]>) {
  const names = [...new Set([...runs.values()].flatMap((list) => list.flatMap(Object.keys)))]
  const value = (app: App, name: string) =>
    median((runs.get(app.name) ?? []).map((figures) => figures[name]).filter((v) => v !== undefined))
  const shown = (name: string, v: number) =>
    name.includes('(count)')
      ? `${v}`
      : name.includes('(KiB)')
        ? `${v.toFixed(0)}`
        : name.includes('(ratio)')
          ? v.toFixed(2)
          : `${v.toFixed(1)} ms`
  console.log(
    `board of ${COLUMNS * CARDS_PER_COLUMN} cards over ${COLUMNS} columns, medians of ${LOADS} loads`,
  )
  console.log(`load average at the end: ${execFileSync('cat', ['/proc/loadavg']).toString().trim()}`)
  const [own] = apps
  const plain = value(own!, 'plain page load to all columns drawn')
  const loaded = value(own!, 'page load to all columns drawn')
  console.log(
    `  page load to all columns drawn: ${loaded.toFixed(1)} ms, the plain page ${plain.toFixed(1)} ms, ratio ${(loaded / plain).toFixed(2)}`,
  )
  for (const name of names) {
    const [current, baseline] = apps.map((app) => value(app, name))
    let line = `  ${name}: ${shown(name, current!)}`
    if (baseline !== undefined)
      line += ` (baseline ${shown(name, baseline)}, ratio ${(current! / baseline).toFixed(2)})`
    console.log(line)
  }
}

async function main() {
  const instant = FRAME_APPS.instant
  const { startTestCluster, startTestBackend } = await loadBackendTesting()
  const cluster = await startTestCluster()
  const stops: (() => Promise<unknown>)[] = [() => cluster.stop()]
  try {
    const backend = await startTestBackend({
      mailerAutoconfirm: true,
      env: {
        PORT: String(instant.backendPort),
        SITE_URL: instant.appUrl,
        // The baseline's build is served beside this tree's.
        ADDITIONAL_REDIRECT_URLS: `http://127.0.0.1:${instant.appPort + 2}`,
        MAILER_AUTOCONFIRM: 'true',
      },
    })
    stops.unshift(() => backend.stop())
    process.env[serviceKeyVariable('instant')] = backend.serviceKey
    const builds = [{ name: 'this tree', root: webRoot, port: instant.appPort }]
    if (BASELINE)
      builds.push({
        name: BASELINE,
        root: baselineWebRoot(BASELINE, 'bench-board'),
        port: instant.appPort + 2,
      })
    const served: { name: string; url: string; outDir: string }[] = []
    for (const build of builds) {
      const outDir = path.join(repoRoot, 'build', 'bench-board', `app-${build.port}`)
      const server = await serveWebApp(outDir, backend.url, build.port, {
        root: build.root,
        settings: { VITE_BOARD_BENCH: '1' },
        readable: PROFILE || !!TRACE_DIR,
      })
      stops.unshift(() => server.close())
      served.push({ name: build.name, url: `http://127.0.0.1:${build.port}`, outDir })
    }
    const { setup, email } = await bigBoard()
    // Without the frame-rate cap a frame's interval is the work it took, not the display's refresh.
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync'],
    })
    stops.unshift(() => browser.close())
    const apps: App[] = []
    for (const app of served) apps.push({ ...app, page: await signedIn(browser, app.url, email) })
    if (PROFILE) {
      // Once unprofiled first, so the profiled loads find the browser's caches as the timed ones do.
      for (const app of apps) await pageLoad(app, setup)
      for (const load of [pageLoad, inAppNavigation])
        for (const app of apps) {
          console.log(`${app.name}:`)
          for (const line of await profiledLoad(app, setup, load)) console.log(`  ${line}`)
        }
      return
    }
    // In turns, so a change in the machine's load weighs on both builds alike.
    const runs = new Map<string, Figures[]>(apps.map((app) => [app.name, []]))
    // The plain page is served beside this tree's build, where the session is stored.
    const [own] = apps as [App]
    writeFileSync(path.join(own.outDir, PLAIN_PAGE), plainBoardPage(LOCAL_PUBLISHABLE_KEY))
    // A first load of each, unmeasured, so every measured one finds the browser's caches alike.
    for (const app of apps) await pageLoad(app, setup)
    for (let i = 0; i < LOADS; i++) {
      const plain = await plainPageLoad(own, own.tasksAddress!)
      for (const app of apps) {
        const loaded = await pageLoad(app, setup)
        const ratio =
          loaded['page load to all columns drawn']! / plain['plain page load to all columns drawn']!
        runs.get(app.name)!.push({
          ...loaded,
          ...plain,
          'page load over the plain page, in its turn (ratio)': ratio,
          ...(await inAppNavigation(app, setup)),
        })
      }
    }
    for (const app of apps) runs.get(app.name)!.push(await dragAcross(app, setup))
    print(apps, runs)
    // The pages of known cost, dragged as far over as many steps in the same window.
    const floors = await floorFrames(browser, VIEWPORT, { x: 200, y: 300 }, (page) =>
      page.mouse.move(200 + (COLUMNS - 1) * 296, 300, { steps: DRAG_STEPS }),
    )
    for (const [name, floor] of Object.entries(floors)) {
      const times = frameTimes(floor)
      console.log(
        `  floor: ${name}, dragged the same way: p50 ${quantile(times, 0.5).toFixed(1)} ms, p95 ${quantile(times, 0.95).toFixed(1)} ms`,
      )
    }
    if (TRACE_DRAG) {
      const traced: string[] = []
      await dragAcross(apps[0]!, setup, traced)
      for (const line of traced) console.log(`  traced drag, ${line}`)
    }
  } finally {
    for (const stop of stops) await stop().catch(() => {})
  }
}

await main()
