// A conversation of 10,000 messages in Chromium, through the built app and a local backend: the
// time from an in-app move to its newest message on screen (beside the same move to a conversation
// of 30 messages, in turns), the list's DOM nodes at every scroll position, how far the message at
// the top moves when an older page comes in above it, and its text (0 px is the aim; a message
// that joins the group of the older one above it loses its name line), and frame times while the
// list is scrolled through (beside idle frames of the same page).
// Run: npm run -w e2e bench:chat-list (prints figures, asserts nothing). BENCH_OPENS sets the
// number of opens per conversation size (3), BENCH_PAGES the older pages read (20).
import { readFileSync } from 'node:fs'
import type { Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp, type BenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4392)
const OPENS = Number(process.env.BENCH_OPENS ?? 3)
const PAGES = Number(process.env.BENCH_PAGES ?? 20)
const MESSAGES = 10_000
const SMALL = 30
const PASSWORD = 'bench-password'
const SCROLLER = '[data-slot="message-list"][data-virtuoso-scroller]'

const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')
const sorted = (values: number[]) => [...values].sort((a, b) => a - b)
const ms = (v: number) => `${v.toFixed(1)} ms`

interface Conversation {
  id: string
  name: string
  newestId: string
}

/** Ada and Bea, a workspace, and for each open one conversation of each size plus a lobby. */
async function seed(backend: BenchApp['backend']) {
  const people = await Promise.all(
    ['Ada', 'Bea'].map((name) =>
      backend.createUser({
        email: `list-${name.toLowerCase()}@example.test`,
        password: PASSWORD,
        data: { full_name: name },
      }),
    ),
  )
  const [a, b] = people.map((p) => p.user.id)
  const [ws] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
    [a],
  )
  await backend.sql('insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)', [ws?.id, b])
  const channel = async (name: string, count: number): Promise<Conversation> => {
    const [row] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ($1, $2, $3) returning id`,
      [name, ws?.id, a],
    )
    // Runs of three by one author, every fifteen minutes back over about a hundred days, of
    // lengths from one line to several, some with markdown and mentions.
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content, created_at)
       select $1, case when (g / 3) % 2 = 0 then $2::uuid else $3::uuid end,
              case when g % 7 = 0 then '**Note ' || g || '** for @bea: ' else 'Message ' || g || ' ' end
                || repeat('words to read in the list ', g % 12),
              now() - (($4 - g) * interval '15 minutes')
       from generate_series(1, $4) g`,
      [row?.id, a, b, count],
    )
    const [newest] = await backend.sql<{ id: string }>(
      'select id from kb_messages where channel_id = $1 order by created_at desc, id desc limit 1',
      [row?.id],
    )
    return { id: row!.id, name, newestId: newest!.id }
  }
  const lobby = await channel('lobby', 1)
  const large: Conversation[] = []
  const small: Conversation[] = []
  for (let i = 0; i < OPENS; i++) {
    large.push(await channel(`large-${i + 1}`, MESSAGES))
    small.push(await channel(`small-${i + 1}`, SMALL))
  }
  return { lobby, large, small }
}

/**
 * Moves within the running app to the conversation and times, by the page's clock, the frame in
 * which its newest message stands whole in the list, and the task after that frame (painted).
 */
function openAndTime(page: Page, to: Conversation): Promise<number> {
  return page.evaluate(
    ({ path, id, scroller }) =>
      new Promise<number>((resolve) => {
        const start = performance.now()
        window.history.pushState({}, '', path)
        window.dispatchEvent(new PopStateEvent('popstate'))
        const check = () => {
          const item = document.querySelector(`[data-message-id="${id}"]`)
          const list = document.querySelector(scroller)
          if (item && list) {
            const shown = item.getBoundingClientRect()
            const box = list.getBoundingClientRect()
            if (shown.height > 0 && shown.top >= box.top - 1 && shown.bottom <= box.bottom + 1) {
              setTimeout(() => resolve(performance.now() - start), 0)
              return
            }
          }
          requestAnimationFrame(check)
        }
        requestAnimationFrame(check)
      }),
    { path: `/bench/channels/${to.id}`, id: to.newestId, scroller: SCROLLER },
  )
}

async function goTo(page: Page, to: Conversation): Promise<void> {
  await page.evaluate((path) => {
    window.history.pushState({}, '', path)
    window.dispatchEvent(new PopStateEvent('popstate'))
  }, `/bench/channels/${to.id}`)
  await page.locator('[data-slot="channel-header"] h1', { hasText: to.name }).waitFor({ timeout: 60_000 })
}

/** The elements inside the list, and rows mounted. */
const listNodes = (page: Page) =>
  page.evaluate((scroller) => {
    const list = document.querySelector(scroller)!
    return {
      nodes: list.querySelectorAll('*').length,
      messages: list.querySelectorAll('[data-slot="message-item"]').length,
    }
  }, SCROLLER)

/**
 * Scrolls to the top to bring the next older page in, and returns how far the message then at the
 * top of the view moved on the screen once the page was in and the list had settled.
 */
async function pageOlder(page: Page): Promise<{ offset: number; textOffset: number; held: number }> {
  return page.evaluate(
    (scroller) =>
      new Promise<{ offset: number; textOffset: number; held: number }>((resolve, reject) => {
        const list = document.querySelector(scroller) as HTMLElement
        const frames = (n: number) =>
          new Promise<void>((done) => {
            const step = (left: number) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)))
            step(n)
          })
        const count = () => list.querySelectorAll('[data-slot="message-item"]').length
        const ids = () =>
          new Set(
            [...list.querySelectorAll('[data-message-id]')].map((m) => m.getAttribute('data-message-id')),
          )
        void (async () => {
          list.scrollTop = 0
          await frames(3)
          // The first message wholly in view, once the list sits at its top.
          const box = list.getBoundingClientRect()
          const anchor = [...list.querySelectorAll<HTMLElement>('[data-slot="message-item"]')].find(
            (m) => m.getBoundingClientRect().top >= box.top,
          )
          if (!anchor) return reject(new Error('no message in view'))
          const id = anchor.getAttribute('data-message-id')!
          const textTop = (item: Element) =>
            (item.querySelector('[data-slot="message-content"]') ?? item).getBoundingClientRect().top
          const before = anchor.getBoundingClientRect().top
          const textBefore = textTop(anchor)
          const had = ids()
          const started = performance.now()
          // Older rows are in once a message id never seen before stands above the anchor.
          for (;;) {
            await frames(1)
            if ([...ids()].some((other) => !had.has(other))) break
            if (performance.now() - started > 30_000) return reject(new Error('no older page came'))
          }
          await frames(10)
          const now = list.querySelector(`[data-message-id="${id}"]`)
          if (!now) return reject(new Error('the message at the top was unmounted'))
          resolve({
            offset: now.getBoundingClientRect().top - before,
            textOffset: textTop(now) - textBefore,
            held: count(),
          })
        })()
      }),
    SCROLLER,
  )
}

/** Frame times (ms) while nothing happens, or while the wheel scrolls the list by `steps` notches. */
async function frameTimes(
  page: Page,
  steps: number,
  delta: number,
): Promise<{ frames: number[]; nodes: number[] }> {
  await page.evaluate(() => {
    const state = { frames: [] as number[], on: true }
    ;(window as unknown as { recording: typeof state }).recording = state
    let last = 0
    const tick = (now: number) => {
      if (last) state.frames.push(now - last)
      last = now
      if (state.on) requestAnimationFrame(tick)
    }
    requestAnimationFrame(tick)
  })
  const nodes: number[] = []
  const box = (await page.locator(SCROLLER).boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
  for (let i = 0; i < steps; i++) {
    if (delta !== 0) await page.mouse.wheel(0, delta)
    await page.waitForTimeout(16)
    if (i % 25 === 0) nodes.push((await listNodes(page)).nodes)
  }
  const frames = await page.evaluate(() => {
    const state = (window as unknown as { recording: { frames: number[]; on: boolean } }).recording
    state.on = false
    return state.frames
  })
  return { frames, nodes }
}

const frameLine = (frames: number[]) => {
  const s = sorted(frames)
  const long = frames.filter((f) => f > 1000 / 60 + 1).length
  return `p50 ${ms(percentile(s, 50))}, p95 ${ms(percentile(s, 95))}, max ${ms(s.at(-1) ?? NaN)}, ${long} of ${frames.length} over one 60 Hz frame`
}

async function main() {
  const app = await startBenchApp('chat-list', APP_PORT)
  try {
    console.log(
      `seeding ${OPENS} conversations of ${MESSAGES.toLocaleString('en')} messages and ${OPENS} of ${SMALL}...`,
    )
    const { lobby, large, small } = await seed(app.backend)
    const context = await personContext(app.browser)
    const page = await context.newPage()
    await signIn(page, app.url, 'list-ada@example.test', PASSWORD)
    await page.goto(`${app.url}/bench/channels/${lobby.id}`)
    await page.locator('[data-slot="channel-header"] h1', { hasText: 'lobby' }).waitFor({ timeout: 60_000 })
    console.log(`load average at start: ${loadAverage()}`)

    // In turns, each conversation opened once with nothing of it read yet.
    const opens: Record<'large' | 'small', number[]> = { large: [], small: [] }
    for (let i = 0; i < OPENS; i++) {
      for (const [size, list] of [
        ['small', small],
        ['large', large],
      ] as const) {
        opens[size].push(await openAndTime(page, list[i]!))
        await goTo(page, lobby)
      }
    }
    const median = (values: number[]) => percentile(sorted(values), 50)
    console.log('\nin-app move → newest message on screen (painted)')
    console.log(
      `  ${MESSAGES.toLocaleString('en')} messages: ${opens.large.map(ms).join(', ')}; median ${ms(median(opens.large))} (aim under 300 ms)`,
    )
    console.log(
      `  ${SMALL} messages (baseline): ${opens.small.map(ms).join(', ')}; median ${ms(median(opens.small))}`,
    )
    console.log(`  ratio of medians: ${(median(opens.large) / median(opens.small)).toFixed(2)}x`)

    await goTo(page, large[0]!)
    await page.locator(`[data-message-id="${large[0]!.newestId}"]`).waitFor()
    const atBottom = await listNodes(page)

    const offsets: number[] = []
    const textOffsets: number[] = []
    let held = 0
    for (let i = 0; i < PAGES; i++) {
      const paged = await pageOlder(page)
      offsets.push(paged.offset)
      textOffsets.push(paged.textOffset)
      held = paged.held
    }
    const afterPaging = await listNodes(page)
    console.log(`\nolder pages read at the top: ${PAGES}`)
    console.log(`  the top message moved by (px, per page): ${offsets.map((o) => o.toFixed(1)).join(', ')}`)
    console.log(`  its text moved by (px, per page): ${textOffsets.map((o) => o.toFixed(1)).join(', ')}`)
    console.log(
      `  largest move: message ${Math.max(...offsets.map(Math.abs)).toFixed(1)} px, text ${Math.max(...textOffsets.map(Math.abs)).toFixed(1)} px (aim 0)`,
    )

    // Down through everything held, then back up, as fast as a wheel goes.
    const idle = await frameTimes(page, 120, 0)
    const down = await frameTimes(page, 300, 240)
    const up = await frameTimes(page, 300, -240)
    const scrolled = [...down.frames, ...up.frames]
    console.log('\nframes while the wheel scrolls the list (4 notches a frame)')
    console.log(`  scrolling: ${frameLine(scrolled)} (aim p95 under 16 ms)`)
    console.log(`  idle page (baseline): ${frameLine(idle.frames)}`)

    const counts = [atBottom.nodes, afterPaging.nodes, ...down.nodes, ...up.nodes]
    console.log('\nDOM elements inside the list')
    console.log(
      `  at the newest message, first page held: ${atBottom.nodes} (${atBottom.messages} messages mounted)`,
    )
    console.log(
      `  after ${PAGES} older pages, ${30 + 50 * PAGES} messages held: ${afterPaging.nodes} (${held} mounted)`,
    )
    console.log(
      `  while scrolling, sampled ${counts.length - 2} times: min ${Math.min(...counts)}, max ${Math.max(...counts)}`,
    )
    console.log(`\nload average at end: ${loadAverage()}`)
    await context.close()
  } finally {
    await app.stop()
  }
}

await main()
