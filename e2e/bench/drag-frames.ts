// What the drag benchmarks share: the frame recorder, pages of known cost driven the same way as
// the floor beside a figure, and a trace of a drag broken down by phase per frame.
import { mkdirSync, writeFileSync } from 'node:fs'
import path from 'node:path'
import type { Browser, Page } from '@playwright/test'

// Given as text: the runner's compiler would wrap a named function inside for its own helpers,
// which the page does not have. With the browser's frame cap off, a frame that draws something
// new is followed at once by the next, but one that changes nothing on screen waits for the
// display's next tick (about 16.7 ms) whatever it cost. So a pixel on top of everything changes
// colour every frame: being drawn, and above any dialog's backdrop, it is always new on screen. (A
// transparent pixel under a backdrop changed nothing there, and every frame in a dialog read as a
// tick.) It sits under the pointer, inside what a drag draws anew anyway: the browser redraws the
// one rectangle that holds every change, and a pixel in a corner would stretch it from there to the
// dragged card, across the window. Only the frames that handle a move are counted: the one the
// move arrives in and the next, where its outcome is drawn; the others wait for the next move the
// benchmark sends.
const START_FRAMES = `(() => {
  const frames = []
  let last = 0
  let on = true
  let moved = false
  let drawing = false
  let count = 0
  const pixel = document.createElement('div')
  pixel.style.cssText = 'position:fixed;top:0;left:0;z-index:2147483647;width:1px;height:1px;pointer-events:none'
  document.body.append(pixel)
  let x = 0
  let y = 0
  const move = (event) => {
    moved = true
    x = event.clientX
    y = event.clientY
  }
  document.addEventListener('pointermove', move, true)
  const tick = (now) => {
    if (last && (moved || drawing)) frames.push([last, now])
    drawing = moved
    moved = false
    last = now
    pixel.style.background = count++ % 2 ? 'rgb(0 0 0)' : 'rgb(255 255 255)'
    pixel.style.transform = 'translate(' + x + 'px, ' + y + 'px)'
    if (on) requestAnimationFrame(tick)
  }
  requestAnimationFrame(tick)
  window.__stopDragFrames = () => {
    on = false
    document.removeEventListener('pointermove', move, true)
    pixel.remove()
    return frames
  }
})()`

/** A frame: from one animation frame to the next, in ms of the page's clock. */
export type Frame = [start: number, end: number]

export const startDragFrames = (page: Page) => page.evaluate(START_FRAMES)

export const stopDragFrames = (page: Page) =>
  page.evaluate(() => (window as unknown as { __stopDragFrames(): Frame[] }).__stopDragFrames())

export const frameTimes = (frames: Frame[]) => frames.map(([start, end]) => end - start).sort((a, b) => a - b)

/** Pages whose cost is known: nothing, and a dialog's dimmed backdrop over the whole window. */
export const FLOOR_PAGES = {
  'empty page': '<body style="margin:0"></body>',
  'backdrop only':
    '<body style="margin:0"><div style="position:fixed;inset:0;z-index:50;background:rgb(0 0 0 / 0.8)"></div></body>',
}

/**
 * The frames of each floor page in a window of the given size, the button pressed at `start` and
 * the pointer moved by `drive`.
 */
export async function floorFrames(
  browser: Browser,
  viewport: { width: number; height: number },
  start: { x: number; y: number },
  drive: (page: Page) => Promise<void>,
): Promise<Record<string, Frame[]>> {
  const context = await browser.newContext({ viewport })
  try {
    const page = await context.newPage()
    const floors: Record<string, Frame[]> = {}
    for (const [name, html] of Object.entries(FLOOR_PAGES)) {
      await page.setContent(html)
      await page.mouse.move(start.x, start.y)
      await page.mouse.down()
      await startDragFrames(page)
      await drive(page)
      floors[name] = await stopDragFrames(page)
      await page.mouse.up()
    }
    return floors
  } finally {
    await context.close()
  }
}

interface TraceEvent {
  name: string
  ph: string
  ts: number
  dur?: number
  pid: number
  tid: number
  args?: { name?: string; root_damage_rect?: string }
}

const TRACE_CATEGORIES = ['devtools.timeline', 'blink', 'cc', 'viz', 'gpu', 'toplevel', 'blink.user_timing']
const SYNC_MARK = 'drag-frames-sync'
const TASK = 'ThreadControllerImpl::RunTask'
// The page's main-thread work by phase, each counted without what nests inside it.
const PHASES: Record<string, string> = {
  EventDispatch: 'script',
  FireAnimationFrame: 'script',
  FunctionCall: 'script',
  TimerFire: 'script',
  UpdateLayoutTree: 'style',
  Layout: 'layout',
  PrePaint: 'paint',
  Paint: 'paint',
  Layerize: 'paint',
  'LocalFrameView::pushPaintArtifactToCompositor': 'paint',
  Commit: 'commit',
}

/**
 * Runs `drag` under the browser's tracer and returns, for the frames at p50 and at p95 of their
 * times, the mean ms per frame of each thread's work and of the main thread's phases (what is left
 * of a frame is waiting), and how many of the display's draws covered the whole window. With
 * `saveTo`, the trace and the frames (in ms of the trace's clock) are also written there as JSON.
 */
export async function traceDrag(
  page: Page,
  drag: () => Promise<Frame[]>,
  saveTo?: string,
): Promise<string[]> {
  const cdp = await page.context().newCDPSession(page)
  const events: TraceEvent[] = []
  cdp.on('Tracing.dataCollected', ({ value }) => void events.push(...(value as unknown as TraceEvent[])))
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: TRACE_CATEGORIES },
  })
  const frames = await drag()
  // A mark on the page ties its clock to the trace's.
  const now = await page.evaluate((name) => {
    performance.mark(name)
    return performance.now()
  }, SYNC_MARK)
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve))
  await cdp.send('Tracing.end')
  await complete
  await cdp.detach()
  const mark = events.find((event) => event.name === SYNC_MARK)
  if (!mark) throw new Error('the trace has no mark of the page clock')
  const traceAt = (pageMs: number) => mark.ts + (pageMs - now) * 1000
  if (saveTo) {
    mkdirSync(path.dirname(saveTo), { recursive: true })
    const traced = frames.map(([start, end]) => [traceAt(start), traceAt(end)])
    writeFileSync(saveTo, JSON.stringify({ traceEvents: events, frames: traced }))
  }
  const threadNames = new Map(
    events
      .filter((event) => event.ph === 'M' && event.name === 'thread_name')
      .map((event) => [`${event.pid}:${event.tid}`, event.args?.name ?? '']),
  )
  const threadOf = (event: TraceEvent) => {
    const name = threadNames.get(`${event.pid}:${event.tid}`) ?? ''
    if (event.pid === mark.pid && event.tid === mark.tid) return 'page main thread'
    if (event.pid === mark.pid && name === 'Compositor') return 'page compositor'
    if (name.startsWith('CompositorTileWorker')) return 'raster'
    if (name === 'VizCompositorThread') return 'display compositor'
    if (name === 'CrBrowserMain') return 'browser main thread'
    return ''
  }
  const spans = events
    .filter((event) => event.ph === 'X' && event.dur)
    .map((event) => ({ ...event, thread: threadOf(event) }))
    .filter((event) => event.thread)
  const overlap = (span: { ts: number; dur?: number }, from: number, to: number) =>
    Math.max(0, Math.min(span.ts + span.dur!, to) - Math.max(span.ts, from)) / 1000
  const tasks = spans.filter((span) => span.name === TASK)
  const phaseSpans = spans
    .filter((span) => span.thread === 'page main thread' && PHASES[span.name])
    .sort((a, b) => a.ts - b.ts || b.dur! - a.dur!)
  const breakdown = (frame: Frame) => {
    const from = traceAt(frame[0])
    const to = traceAt(frame[1])
    const parts = new Map<string, number>()
    const add = (name: string, ms: number) => parts.set(name, (parts.get(name) ?? 0) + ms)
    for (const task of tasks) add(task.thread, overlap(task, from, to))
    const open: { end: number; phase: string }[] = []
    for (const span of phaseSpans) {
      while (open.length > 0 && open[open.length - 1]!.end <= span.ts) open.pop()
      const inside = overlap(span, from, to)
      const parent = open[open.length - 1]
      if (parent) add(parent.phase, -inside)
      add(PHASES[span.name]!, inside)
      open.push({ end: span.ts + span.dur!, phase: PHASES[span.name]! })
    }
    return parts
  }
  const sorted = [...frames].sort((a, b) => a[1] - a[0] - (b[1] - b[0]))
  const around = (q: number) =>
    sorted.slice(Math.floor(q * sorted.length) - 2, Math.floor(q * sorted.length) + 3)
  const ORDER = [
    'page main thread',
    'script',
    'style',
    'layout',
    'paint',
    'commit',
    'page compositor',
    'raster',
    'display compositor',
    'browser main thread',
  ]
  // The display compositor redraws, in software here, the one rectangle that holds every change.
  const viewport = page.viewportSize()!
  const redrawn = events
    .filter(
      (event) =>
        event.args?.root_damage_rect &&
        event.ts >= traceAt(frames[0]?.[0] ?? 0) &&
        event.ts <= traceAt(frames.at(-1)?.[1] ?? 0),
    )
    .map((event) => {
      const [, width = 0, height = 0] = /(\d+)x(\d+)$/.exec(event.args!.root_damage_rect!)?.map(Number) ?? []
      return (width * height) / (viewport.width * viewport.height)
    })
  const whole = redrawn.filter((share) => share >= 0.9).length
  const lines = [0.5, 0.95].map((q) => {
    const chosen = around(q)
    const total = new Map<string, number>()
    for (const frame of chosen)
      for (const [name, ms] of breakdown(frame)) total.set(name, (total.get(name) ?? 0) + ms)
    const mean = chosen.reduce((sum, [start, end]) => sum + end - start, 0) / chosen.length
    const parts = ORDER.map((name) => `${name} ${((total.get(name) ?? 0) / chosen.length).toFixed(1)}`)
    return `frames at p${q * 100} (${mean.toFixed(1)} ms): ${parts.join(', ')}`
  })
  return [...lines, `display draws of (nearly) the whole window: ${whole} of ${redrawn.length}`]
}
