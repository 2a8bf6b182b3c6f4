// The board with 1,000 cards over 10 columns, in Chromium against a local backend: how long until
// every column is drawn, the frame times while a card is dragged across the board, and which cards
// draw again during the drag. Run: npm run -w e2e bench:board (prints figures, asserts nothing).
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium, type Browser, type Page, type Request } from '@playwright/test'
import { preview } from 'vite'
import { BOARD_PASSWORD, board, boardUrl, person, type BoardSetup } from '../fixtures/board.ts'
import { FRAME_APPS, serviceClientOf, signInThroughForm } from '../fixtures/frame.ts'
import { serviceKeyVariable } from '../fixtures/frame-apps.ts'
import { buildWebApp, loadBackendTesting, webRoot } from '../fixtures/global-setup.ts'

/** What the benchmark's build of the page keeps: card renders by task id, and the frame recorder. */
interface BenchWindow {
  __boardCardRenders?: Record<string, number>
  __stopFrames?: () => number[]
}

const COLUMNS = 10
const CARDS_PER_COLUMN = 100
const LOADS = 3
const DRAG_STEPS = 120
const PROFILE = process.env.BOARD_BENCH_PROFILE === '1'
const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..')

interface Figures {
  [name: string]: string
}

const quantile = (sorted: number[], q: number) =>
  sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]!
const ms = (value: number) => `${value.toFixed(1)} ms`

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

// Given as text: the runner's compiler would wrap a named function inside for its own helpers,
// which the page does not have.
const START_RECORDING = `(() => {
  window.__boardCardRenders = {}
  const frames = []
  let last = 0
  let on = true
  const tick = (now) => {
    if (last) frames.push(now - last)
    last = now
    if (on) requestAnimationFrame(tick)
  }
  requestAnimationFrame(tick)
  window.__stopFrames = () => {
    on = false
    return frames
  }
})()`

/** The page's clock once every column is drawn with its first cards; false before. */
const drawnAt = (columns: number) => {
  const shown = document.querySelectorAll('[data-slot="kanban-board"] > [data-slot="kanban-column"]')
  if (shown.length !== columns) return false
  for (const column of shown) if (!column.querySelector('[data-slot="task-card"]')) return false
  return performance.now()
}

/** Where a load's time went, in ms from navigation; the tasks' read by its own timings. */
interface Load {
  drawn: number
  tasksAsked: number
  tasksFirstByte: number
  tasksAnswered: number
  tasksBytes: number
}

/** The last read of the tasks, timed by the browser: another origin hides its timings from the page. */
function watchTasksRead(page: Page) {
  let last: Request | null = null
  const seen = (request: Request) => {
    if (request.url().includes('/rest/v1/kb_tasks?')) last = request
  }
  page.on('requestfinished', seen)
  return async (timeOrigin: number) => {
    page.off('requestfinished', seen)
    if (!last) throw new Error('the tasks were not read')
    const request: Request = last
    const timing = request.timing()
    const body = await (await request.response())!.body()
    const asked = timing.startTime - timeOrigin
    return {
      tasksAsked: asked + timing.requestStart,
      tasksFirstByte: asked + timing.responseStart,
      tasksAnswered: asked + timing.responseEnd,
      tasksBytes: body.length,
    }
  }
}

/** From navigation to every column drawn with its cards, split at the tasks' read. */
async function firstDraw(page: Page, setup: BoardSetup): Promise<Figures> {
  const loads: Load[] = []
  for (let i = 0; i < LOADS; i++) {
    const tasksRead = watchTasksRead(page)
    await page.goto(boardUrl(setup))
    const drawn = await page.waitForFunction(drawnAt, COLUMNS, { polling: 'raf', timeout: 120_000 })
    const at = (await drawn.jsonValue()) as number
    const timeOrigin = await page.evaluate(() => performance.timeOrigin)
    loads.push({ drawn: at, ...(await tasksRead(timeOrigin)) })
  }
  const median = (of: (load: Load) => number) =>
    quantile(
      loads.map(of).sort((a, b) => a - b),
      0.5,
    )
  return {
    'navigation to all columns drawn (median of 3 loads)': ms(median((l) => l.drawn)),
    '  navigation to the tasks asked for': ms(median((l) => l.tasksAsked)),
    '  tasks asked to first byte (backend)': ms(median((l) => l.tasksFirstByte - l.tasksAsked)),
    '  first byte to tasks answered': ms(median((l) => l.tasksAnswered - l.tasksFirstByte)),
    '  tasks answered to all columns drawn': ms(median((l) => l.drawn - l.tasksAnswered)),
    'tasks answer size': `${(median((l) => l.tasksBytes) / 1024).toFixed(0)} KiB`,
  }
}

interface ProfileNode {
  id: number
  callFrame: { functionName: string; url: string; lineNumber: number }
}

/**
 * With BOARD_BENCH_PROFILE=1: one more load under the browser's CPU profiler, and the functions that
 * took the most time of their own until every column was drawn.
 */
async function profiledLoad(page: Page, setup: BoardSetup): Promise<Figures> {
  const cdp = await page.context().newCDPSession(page)
  await cdp.send('Profiler.enable')
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 })
  const requests: Request[] = []
  const seen = (request: Request) => void requests.push(request)
  page.on('requestfinished', seen)
  await cdp.send('Profiler.start')
  await page.goto(boardUrl(setup))
  await page.waitForFunction(drawnAt, COLUMNS, { polling: 'raf', timeout: 120_000 })
  page.off('requestfinished', seen)
  const timeOrigin = await page.evaluate(() => performance.timeOrigin)
  const timeline = requests.map((request) => {
    const timing = request.timing()
    const start = timing.startTime - timeOrigin
    const url = new URL(request.url())
    return [
      `request ${url.pathname}${url.search.slice(0, 40)}`,
      `${ms(start)} to ${ms(start + timing.responseEnd)}`,
    ]
  })
  const { profile } = (await cdp.send('Profiler.stop')) as unknown as {
    profile: { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[] }
  }
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]))
  const self = new Map<string, number>()
  profile.samples.forEach((id, i) => {
    const frame = nodes.get(id)?.callFrame
    if (!frame) return
    const file = frame.url.split('/').pop() ?? ''
    const name = `${frame.functionName || '(anonymous)'} ${file}:${frame.lineNumber + 1}`
    self.set(name, (self.get(name) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000)
  })
  const top = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25)
  return Object.fromEntries([...timeline, ...top.map(([name, time]) => [`self time ${name}`, ms(time)])])
}

/** A card of the first column dragged over every column to the last, with the frames it cost. */
async function dragAcross(page: Page, setup: BoardSetup): Promise<Figures> {
  await page.waitForFunction(drawnAt, COLUMNS, { polling: 'raf', timeout: 120_000 })
  const from = page
    .locator('[data-slot="kanban-column"][data-column-name="Stage 1"] [data-slot="kanban-item"]')
    .nth(1)
  const to = page
    .locator(`[data-slot="kanban-column"][data-column-name="Stage ${COLUMNS}"] [data-slot="kanban-item"]`)
    .nth(1)
  const movedId = await from.getAttribute('data-task-id')
  const a = (await from.boundingBox())!
  const b = (await to.boundingBox())!
  await page.evaluate(START_RECORDING)
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2)
  await page.mouse.down()
  await page.mouse.move(a.x + a.width / 2 + 12, a.y + a.height / 2 + 12, { steps: 4 })
  await page.locator('[data-slot="kanban-item"][data-dragging]').waitFor({ state: 'attached' })
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: DRAG_STEPS })
  const frames = await page.evaluate(() => (window as unknown as BenchWindow).__stopFrames?.() ?? [])
  const during = await page.evaluate(() => ({ ...(window as unknown as BenchWindow).__boardCardRenders }))
  await page.evaluate(() => ((window as unknown as BenchWindow).__boardCardRenders = {}))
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
  const after = await page.evaluate(() => ({ ...(window as unknown as BenchWindow).__boardCardRenders }))
  frames.sort((x, y) => x - y)
  const unmoved = (counts: Record<string, number>) =>
    Object.keys(counts).filter((id) => id !== movedId).length
  const sum = (counts: Record<string, number>) => Object.values(counts).reduce((s, n) => s + n, 0)
  return {
    'drag frames': `${frames.length}`,
    'drag frame time p50': ms(quantile(frames, 0.5)),
    'drag frame time p95': ms(quantile(frames, 0.95)),
    'drag frame time max': ms(frames[frames.length - 1] ?? NaN),
    'card renders during the drag (all / unmoved cards)': `${sum(during)} / ${unmoved(during)}`,
    'card renders from the drop until saved (all / unmoved cards)': `${sum(after)} / ${unmoved(after)}`,
  }
}

/** Signed in through the form, in a window wide enough for all ten columns so a drag needs no scrolling. */
async function signedIn(browser: Browser, email: string): Promise<Page> {
  const context = await browser.newContext({ viewport: { width: 3300, height: 1000 } })
  const page = await context.newPage()
  await page.goto(FRAME_APPS.instant.appUrl)
  await signInThroughForm(page, email, BOARD_PASSWORD)
  // Password hashing yields to requests on a busy machine.
  await page.locator('[data-slot="app-header"]').waitFor({ timeout: 120_000 })
  return page
}

async function main() {
  const app = FRAME_APPS.instant
  const { startTestCluster, startTestBackend } = await loadBackendTesting()
  const cluster = await startTestCluster()
  const stops: (() => Promise<unknown>)[] = [() => cluster.stop()]
  try {
    const backend = await startTestBackend({
      mailerAutoconfirm: true,
      env: { PORT: String(app.backendPort), SITE_URL: app.appUrl, MAILER_AUTOCONFIRM: 'true' },
    })
    stops.unshift(() => backend.stop())
    process.env[serviceKeyVariable('instant')] = backend.serviceKey
    const outDir = path.join(repoRoot, 'build', 'bench-board', `app-${app.appPort}`)
    await buildWebApp(outDir, backend.url, { VITE_BOARD_BENCH: '1' }, { readable: PROFILE })
    const server = await preview({
      root: webRoot,
      configFile: path.join(webRoot, 'vite.config.ts'),
      logLevel: 'warn',
      build: { outDir },
      preview: { host: '127.0.0.1', port: app.appPort, strictPort: true },
    })
    stops.unshift(() => server.close())
    const { setup, email } = await bigBoard()
    // Without the frame-rate cap a frame's interval is the work it took, not the display's refresh.
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync'],
    })
    stops.unshift(() => browser.close())
    const page = await signedIn(browser, email)
    const figures = PROFILE
      ? { ...(await firstDraw(page, setup)), ...(await profiledLoad(page, setup)) }
      : { ...(await firstDraw(page, setup)), ...(await dragAcross(page, setup)) }
    console.log(`board of ${COLUMNS * CARDS_PER_COLUMN} cards over ${COLUMNS} columns`)
    for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`)
  } finally {
    for (const stop of stops) await stop().catch(() => {})
  }
}

await main()
