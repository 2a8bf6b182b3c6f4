// Chat delivery in Chromium, through the built app and the local backend: from the sender pressing
// Enter in the composer to the message's item entering the other person's page (and the frame that
// shows it), with that person following 1 and 20 open conversations, each in a page of its own.
// The senders take turns: A is a member of the channels; C writes without having joined them, so
// the receiving page knows C only among the workspace's people its composer offers to mention.
// A bare client in this process follows the same channels: its event times are the baseline, what
// the backend and the socket cost before the app does anything. All times are the machine's one
// clock (time origin plus the page's or process's own high-resolution time).
import { performance } from 'node:perf_hooks'
import type { BrowserContext, Page } from '@playwright/test'
import { createClient, type RealtimeChannel, type SupabaseClientOptions } from '@supabase/supabase-js'
import { LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'
import ws from 'ws'
import { percentile, personContext, signIn, startBenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4391)
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 300)
const OPEN = (process.env.BENCH_OPEN ?? '1,20').split(',').map(Number)
const WARM_UP = 5
const PASSWORD = 'bench-password'

const clock = () => performance.timeOrigin + performance.now()

interface Receiver {
  seen: Record<string, number>
  painted: Record<string, number>
}

/** Stamps every message item the moment it enters the page, and once the frame showing it is done. */
async function watchMessages(page: Page): Promise<void> {
  await page.evaluate(() => {
    const state: Receiver = { seen: {}, painted: {} }
    ;(window as unknown as { delivery: Receiver }).delivery = state
    const now = () => performance.timeOrigin + performance.now()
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
    }).observe(document.body, { childList: true, subtree: true })
  })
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
  const sorted = [...values].sort((a, b) => a - b)
  const f = (v: number) => v.toFixed(1).padStart(6)
  return `p50 ${f(percentile(sorted, 50))} p99 ${f(percentile(sorted, 99))} max ${f(sorted.at(-1) ?? NaN)} ms`
}

interface Case {
  who: string
  page: Page
  open: number
  request: number[]
  event: number[]
  inserted: number[]
  painted: number[]
}

async function main(): Promise<void> {
  const app = await startBenchApp('chat-delivery', APP_PORT)
  const { backend, browser } = app
  try {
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

    const contexts: BrowserContext[] = []
    const signedIn = async (email: string) => {
      const context = await personContext(browser)
      contexts.push(context)
      const page = await context.newPage()
      await signIn(page, app.url, email, PASSWORD)
      return page
    }
    const [pageA, pageB, pageC] = await Promise.all(
      ['ada', 'bea', 'cleo'].map((n) => signedIn(`bench-${n}@example.test`)),
    )
    await Promise.all([pageA, pageC].map((p) => openChannel(p, app.url, channels[0]!.id, channels[0]!.name)))
    await Promise.all([pageA, pageC].map(watchSends))

    // The baseline: the bare realtime event of B's changes in this process.
    const bare = createClient(backend.url, LOCAL_PUBLISHABLE_KEY, {
      auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
      realtime: {
        transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
      },
    })
    const signedInBare = await bare.auth.signInWithPassword({
      email: 'bench-bea@example.test',
      password: PASSWORD,
    })
    if (signedInBare.error) throw signedInBare.error
    const events = new Map<string, number>()
    const followed: RealtimeChannel[] = await Promise.all(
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

    // A page follows its channel once its realtime join is through: until then a message could
    // pass it by, so notes go in until one shows.
    let probes = 0
    const following = async (page: Page, channelId: string) => {
      for (;;) {
        const text = `probe-${++probes}`
        await backend.sql('insert into kb_messages (channel_id, user_id, content) values ($1, $2, $3)', [
          channelId,
          a,
          text,
        ])
        const shown = await page
          .waitForFunction(
            (t) => (window as unknown as { delivery: Receiver }).delivery.seen[t] !== undefined,
            text,
            { timeout: 5_000 },
          )
          .then(
            () => true,
            () => false,
          )
        if (shown) return
      }
    }
    const receivers: Page[] = [pageB!]
    await openChannel(pageB!, app.url, channels[0]!.id, channels[0]!.name)
    await watchMessages(pageB!)
    await following(pageB!, channels[0]!.id)

    const cases: Case[] = OPEN.flatMap((open) =>
      [
        { who: 'A (member)', page: pageA! },
        { who: 'C (not a member)', page: pageC! },
      ].map((s) => ({ ...s, open, request: [], event: [], inserted: [], painted: [] })),
    )
    let sequence = 0
    const sendOne = async (sender: Case, channelIndex: number, counted: boolean) => {
      const channel = channels[channelIndex]!
      const receiver = receivers[channelIndex]!
      const text = `delivery-${++sequence}`
      await openChannel(sender.page, app.url, channel.id, channel.name)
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
      sender.request.push(requestAt - sentAt)
      const { seen, painted } = await receiver.evaluate((t) => {
        const d = (window as unknown as { delivery: Receiver }).delivery
        return { seen: d.seen[t]!, painted: d.painted[t]! }
      }, text)
      sender.inserted.push(seen - sentAt)
      sender.painted.push(painted - sentAt)
      const event = events.get(text)
      if (event !== undefined) sender.event.push(event - sentAt)
    }

    console.log(
      `chat delivery from a send in one page to another person's page, ${ROUNDS} messages per case, Chromium headless`,
    )
    for (const open of OPEN) {
      // B's open conversations, one page each, on the same session.
      while (receivers.length < open) {
        const page = await pageB!.context().newPage()
        const channel = channels[receivers.length]!
        receivers.push(page)
        await openChannel(page, app.url, channel.id, channel.name)
        await watchMessages(page)
        await following(page, channel.id)
      }
      const openCases = cases.filter((k) => k.open === open)
      for (const k of openCases) for (let i = 0; i < WARM_UP; i++) await sendOne(k, i % open, false)
      // The senders take turns message by message, going round the open conversations as a busy
      // person's messages would.
      for (let round = 0; round < ROUNDS; round++)
        for (const k of openCases) await sendOne(k, round % open, true)
    }
    await Promise.all(followed.map((ch) => bare.removeChannel(ch)))
    for (const k of cases) {
      console.log(
        `${k.who.padEnd(17)} ${String(k.open).padStart(2)} open | request sent ${figures(k.request)} | bare event ${figures(k.event)} | item in page ${figures(k.inserted)} | painted ${figures(k.painted)}`,
      )
    }
    await Promise.all(contexts.map((context) => context.close()))
  } finally {
    await app.stop()
  }
}

void main().then(
  () => process.exit(0),
  (error: unknown) => {
    console.error(error)
    process.exit(1)
  },
)
