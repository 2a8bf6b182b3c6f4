// Chat delivery in Chromium, through the built app and the local backend: from the sender pressing
// Enter in the composer to the message's item entering the other person's page (and the frame that
// shows it), with that person following 1 and 20 open conversations, each in a window of its own as
// a person keeps them side by side (tabs behind another would be throttled by the browser).
// The senders take turns: A is a member of the channels; C writes without having joined them, so
// the receiving page knows C only among the workspace's people its composer offers to mention.
// A bare client in this process follows the same channels: its event times are the baseline, what
// the backend and the socket cost before the app does anything; the receiving page's own socket
// stamps the event's arrival too, so event in page → painted is what the app costs. All times are
// the machine's one clock (time origin plus the page's or process's own high-resolution time).
// Run: npm run -w e2e bench:chat-delivery (prints figures, asserts nothing); BENCH_ROUNDS and
// BENCH_OPEN=1,20 set the messages per case and the open conversations. CHAT_BENCH_BASELINE=<git ref>
// also builds the web app of that commit, over a backend of its own (so neither build's traffic
// slows the other's server), and sends to both in turns.
import { readFileSync } from 'node:fs'
import { performance } from 'node:perf_hooks'
import type { BrowserContext, Page } from '@playwright/test'
import { createClient, type RealtimeChannel, type SupabaseClientOptions } from '@supabase/supabase-js'
import { LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'
import ws from 'ws'
import {
  baselineWebRoot,
  freePort,
  percentile,
  personContext,
  signIn,
  startBenchApp,
  type BenchApp,
  runBench,
} from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4391)
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 300)
const OPEN = (process.env.BENCH_OPEN ?? '1,20').split(',').map(Number)
const BASELINE = process.env.CHAT_BENCH_BASELINE
const WARM_UP = 5
const PASSWORD = 'bench-password'

const clock = () => performance.timeOrigin + performance.now()
const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')

interface Receiver {
  arrived: Record<string, number>
  seen: Record<string, number>
  painted: Record<string, number>
}

/**
 * Run in every page before the app: stamps a message's realtime event as the page's socket hands it
 * over, its item the moment it enters the page, and the frame showing it once that frame is done.
 */
function watchDelivery(): void {
  const state: Receiver = { arrived: {}, seen: {}, painted: {} }
  ;(window as unknown as { delivery: Receiver }).delivery = state
  const now = () => performance.timeOrigin + performance.now()
  const Socket = window.WebSocket
  window.WebSocket = class extends Socket {
    constructor(...args: ConstructorParameters<typeof WebSocket>) {
      super(...args)
      // Before the client's own handler, which is set after the socket is made.
      this.addEventListener('message', (event: MessageEvent) => {
        if (typeof event.data !== 'string' || !event.data.includes('postgres_changes')) return
        const text = /"content":"((?:delivery|probe)-\d+)"/.exec(event.data)?.[1]
        if (text && !(text in state.arrived)) state.arrived[text] = now()
      })
    }
  }
  new MutationObserver((records) => {
    const at = now()
    for (const record of records)
      for (const node of record.addedNodes) {
        if (!(node instanceof Element)) continue
        const items = node.matches('[data-slot="message-item"]')
          ? [node]
          : [...node.querySelectorAll('[data-slot="message-item"]')]
        for (const item of items) {
          const text = item.querySelector('[data-slot="message-content"]')?.textContent?.trim()
          if (!text || text in state.seen) continue
          state.seen[text] = at
          requestAnimationFrame(() => setTimeout(() => (state.painted[text] = now()), 0))
        }
      }
  }).observe(document, { childList: true, subtree: true })
}

/** Stamps the Enter that sends the composer's text. */
async function watchSends(page: Page): Promise<void> {
  await page.evaluate(() => {
    const sent: Record<string, number> = {}
    ;(window as unknown as { sent: Record<string, number> }).sent = sent
    window.addEventListener(
      'keydown',
      (event) => {
        const box = event.target
        if (event.key !== 'Enter' || event.shiftKey || !(box instanceof HTMLTextAreaElement)) return
        sent[box.value.trim()] = performance.timeOrigin + event.timeStamp
      },
      { capture: true },
    )
  })
}

async function openChannel(page: Page, appUrl: string, channelId: string, name: string): Promise<void> {
  const path = `/bench/channels/${channelId}`
  if (page.url().endsWith(path)) return
  // A page not yet in a conversation is sent there by address: the start page's own redirect could
  // overtake an in-app move.
  if (!page.url().includes('/channels/')) await page.goto(`${appUrl}${path}`)
  else
    await page.evaluate((to) => {
      window.history.pushState({}, '', to)
      window.dispatchEvent(new PopStateEvent('popstate'))
    }, path)
  await page
    .locator('[data-slot="channel-page"] h1', { hasText: new RegExp(`^${name}$`) })
    .waitFor({ timeout: 180_000 })
}

const figures = (values: number[]) => {
  // A send whose request the page's timing buffer no longer held has no figure for it.
  const sorted = values.filter(Number.isFinite).sort((a, b) => a - b)
  const f = (v: number) => v.toFixed(1).padStart(6)
  return `p50 ${f(percentile(sorted, 50))} p99 ${f(percentile(sorted, 99))} max ${f(sorted.at(-1) ?? NaN)} ms (${sorted.length})`
}

const SPANS = [
  ['send → request', 'request'],
  ['send → bare event', 'event'],
  ['send → event in page', 'arrived'],
  ['send → item in page', 'inserted'],
  ['send → painted', 'painted'],
  ['event in page → painted', 'handled'],
] as const

type Span = (typeof SPANS)[number][1]

/**
 * One build of the web app over a backend of its own, with its people's pages (A and C send, B's
 * windows receive) and the bare client's event times.
 */
interface Build {
  name: string
  app: BenchApp
  author: string
  channels: { id: string; name: string }[]
  senders: { who: string; page: Page }[]
  receivers: Page[]
  events: Map<string, number>
  window(from?: BrowserContext): Promise<Page>
}

interface Case {
  build: Build
  who: string
  page: Page
  open: number
  times: Record<Span, number[]>
}

/** The people, the workspace and the channels B follows. */
async function seed(backend: BenchApp['backend']) {
  const people = await Promise.all(
    ['Ada', 'Bea', 'Cleo'].map((name) =>
      backend.createUser({
        email: `bench-${name.toLowerCase()}@example.test`,
        password: PASSWORD,
        data: { full_name: name },
      }),
    ),
  )
  const [a, b, c] = people.map((p) => p.user.id)
  const [ws0] = await backend.sql<{ id: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
    [a],
  )
  await backend.sql(
    'insert into kb_workspace_members (workspace_id, user_id) select $1, unnest($2::uuid[])',
    [ws0?.id, [b, c]],
  )
  const channels = await backend.sql<{ id: string; name: string }>(
    `insert into kb_channels (name, workspace_id, created_by)
     select 'bench-' || g, $1, $2 from generate_series(1, ${Math.max(...OPEN)}) g returning id, name`,
    [ws0?.id, a],
  )
  // B joined the channels, as people do the ones they follow.
  await backend.sql(
    'insert into kb_channel_members (channel_id, user_id) select unnest($1::uuid[]), $2 on conflict do nothing',
    [channels.map((ch) => ch.id), b],
  )
  return { author: a!, channels }
}

/** The baseline: B's bare realtime client in this process, stamping each message's event. */
async function followBare(app: BenchApp, channels: { id: string }[], events: Map<string, number>) {
  const bare = createClient(app.backend.url, LOCAL_PUBLISHABLE_KEY, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: {
      transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
    },
  })
  const signedIn = await bare.auth.signInWithPassword({ email: 'bench-bea@example.test', password: PASSWORD })
  if (signedIn.error) throw signedIn.error
  await Promise.all(
    channels.map(
      (ch) =>
        new Promise<RealtimeChannel>((resolve, reject) => {
          const channel = bare
            .channel(`bench:${ch.id}`)
            .on(
              'postgres_changes',
              { event: 'INSERT', schema: 'public', table: 'kb_messages', filter: `channel_id=eq.${ch.id}` },
              (payload) => events.set(String((payload.new as { content: string }).content), clock()),
            )
            .subscribe((status, err) =>
              status === 'SUBSCRIBED'
                ? resolve(channel)
                : status !== 'CLOSED' && reject(err ?? new Error(status)),
            )
        }),
    ),
  )
  return () => bare.removeAllChannels()
}

let probes = 0
/**
 * A page follows its channel once its realtime join is through: until then a message could pass
 * it by, so notes go in until one shows.
 */
async function following(build: Build, page: Page, channelId: string): Promise<void> {
  for (;;) {
    const text = `probe-${++probes}`
    await build.app.backend.sql(
      'insert into kb_messages (channel_id, user_id, content) values ($1, $2, $3)',
      [channelId, build.author, text],
    )
    const shown = await page
      .waitForFunction(
        (t) => (window as unknown as { delivery: Receiver }).delivery.seen[t] !== undefined,
        text,
        {
          timeout: 5_000,
        },
      )
      .then(
        () => true,
        () => false,
      )
    if (shown) return
  }
}

/** A build's backend, data and pages, B following the first channel. */
async function startBuild(
  name: string,
  port: number,
  root: string | undefined,
  stops: (() => Promise<unknown>)[],
) {
  const app = await startBenchApp(`chat-delivery-${root ? 'baseline' : 'tree'}`, port, root)
  stops.unshift(() => app.stop())
  const { author, channels } = await seed(app.backend)
  const events = new Map<string, number>()
  stops.unshift(await followBare(app, channels, events))
  const contexts: BrowserContext[] = []
  stops.unshift(() => Promise.all(contexts.map((context) => context.close())))
  const window = async (from?: BrowserContext) => {
    const context = await personContext(app.browser, from ? await from.storageState() : undefined)
    await context.addInitScript(watchDelivery)
    contexts.push(context)
    return context.newPage()
  }
  const [pageA, pageB, pageC] = await Promise.all(
    ['ada', 'bea', 'cleo'].map(async (n) => {
      const page = await window()
      await signIn(page, app.url, `bench-${n}@example.test`, PASSWORD)
      return page
    }),
  )
  const first = channels[0]!
  await Promise.all([pageA!, pageB!, pageC!].map((p) => openChannel(p, app.url, first.id, first.name)))
  await Promise.all([pageA!, pageC!].map(watchSends))
  const build: Build = {
    name,
    app,
    author,
    channels,
    senders: [
      { who: 'A (member)', page: pageA! },
      { who: 'C (not a member)', page: pageC! },
    ],
    receivers: [pageB!],
    events,
    window,
  }
  await following(build, pageB!, first.id)
  return build
}

async function sendOne(sender: Case, channelIndex: number, counted: boolean, text: string): Promise<void> {
  const { build } = sender
  const channel = build.channels[channelIndex]!
  const receiver = build.receivers[channelIndex]!
  await openChannel(sender.page, build.app.url, channel.id, channel.name)
  const box = sender.page.locator('[data-slot="chat-input"] textarea')
  await box.fill(text)
  await box.press('Enter')
  await receiver.waitForFunction(
    (t) => (window as unknown as { delivery: Receiver }).delivery.painted[t] !== undefined,
    text,
    { timeout: 30_000 },
  )
  if (!counted) return
  const [sentAt, requestAt] = await sender.page.evaluate((t) => {
    const at = (window as unknown as { sent: Record<string, number> }).sent[t]!
    // The insert's own request: the first write to the messages after the key.
    const request = performance
      .getEntriesByType('resource')
      .find(
        (e) =>
          e.name.includes('/rest/v1/kb_messages?select=id') && performance.timeOrigin + e.startTime >= at,
      )
    performance.clearResourceTimings()
    return [at, request ? performance.timeOrigin + request.startTime : NaN]
  }, text)
  const { arrived, seen, painted } = await receiver.evaluate((t) => {
    const d = (window as unknown as { delivery: Receiver }).delivery
    return { arrived: d.arrived[t], seen: d.seen[t]!, painted: d.painted[t]! }
  }, text)
  const { times } = sender
  times.request.push(requestAt - sentAt)
  times.inserted.push(seen - sentAt)
  times.painted.push(painted - sentAt)
  if (arrived !== undefined) {
    times.arrived.push(arrived - sentAt)
    times.handled.push(painted - arrived)
  }
  const event = build.events.get(text)
  if (event !== undefined) times.event.push(event - sentAt)
}

async function main(): Promise<void> {
  const stops: (() => Promise<unknown>)[] = []
  try {
    const builds = [await startBuild('this tree', APP_PORT, undefined, stops)]
    if (BASELINE) {
      const root = baselineWebRoot(BASELINE, 'bench-chat-delivery')
      builds.push(await startBuild(BASELINE, await freePort(), root, stops))
    }
    const cases: Case[] = OPEN.flatMap((open) =>
      builds.flatMap((build) =>
        build.senders.map((s) => ({
          build,
          ...s,
          open,
          times: Object.fromEntries(SPANS.map(([, span]) => [span, []])) as unknown as Case['times'],
        })),
      ),
    )
    let sequence = 0
    const send = (k: Case, channelIndex: number, counted: boolean) =>
      sendOne(k, channelIndex, counted, `delivery-${++sequence}`)

    console.log(
      `chat delivery from a send in one page to another person's page, ${ROUNDS} messages per case, Chromium headless, each open conversation in a window of its own${BASELINE ? ', each build over a backend of its own' : ''}`,
    )
    console.log(`load average at the start: ${loadAverage()}`)
    for (const open of OPEN) {
      // B's open conversations, a window each, on the same session.
      for (const build of builds)
        while (build.receivers.length < open) {
          const page = await build.window(build.receivers[0]!.context())
          const channel = build.channels[build.receivers.length]!
          build.receivers.push(page)
          await openChannel(page, build.app.url, channel.id, channel.name)
          await following(build, page, channel.id)
        }
      for (const build of builds) for (const page of build.receivers) await page.bringToFront()
      const openCases = cases.filter((k) => k.open === open)
      for (const k of openCases) for (let i = 0; i < WARM_UP; i++) await send(k, i % open, false)
      // The builds and senders take turns message by message, going round the open conversations
      // as a busy person's messages would, so a change in the machine's load weighs on all alike.
      for (let round = 0; round < ROUNDS; round++)
        for (const k of openCases) await send(k, round % open, true)
      console.log(`load average after ${open} open: ${loadAverage()}`)
    }
    for (const k of cases) {
      console.log(`${k.build.name} | ${k.who} | ${k.open} open`)
      for (const [label, span] of SPANS) console.log(`  ${label.padEnd(24)} ${figures(k.times[span])}`)
    }
  } finally {
    for (const stop of stops) await stop().catch(() => {})
  }
}

runBench(main)
