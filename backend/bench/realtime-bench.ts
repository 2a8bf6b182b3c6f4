// Time from an insert (sent in autocommit) to its delivery at every subscriber, with 1, 10 and 100
// subscribers, each its own signed-in user on its own connection, all on loopback in this process.
// Beside it, in turns, a bare relay: a plain WebSocket server that forwards the same notification
// to as many plain sockets, without rules, frames or channels; what the hub costs beyond that.
// Each insert is awaited for at most LIMIT_MS; what has not arrived by then is reported as missing.
import { createServer } from 'node:http'
import type { AddressInfo } from 'node:net'
import { performance } from 'node:perf_hooks'
import type { SupabaseClient } from '@supabase/supabase-js'
import { WebSocket, WebSocketServer } from 'ws'
import { OUTBOX_CHANNEL } from '../src/realtime/change-feed'
import { startTestBackend, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 200)
const SIZES = [1, 10, 100]
const TURNS = 4
const LIMIT_MS = 5000
const HUB_TABLE = 'bench_events'
const RELAY_TABLE = 'bench_relay_events'

/** Inserts waited for by id: the id is chosen before the insert, so no delivery can come first. */
class Deliveries {
  private readonly waiting = new Map<number, { sent: number; left: number; done: () => void }>()
  readonly latencies: number[] = []
  missing = 0

  arrived(id: number): void {
    const w = this.waiting.get(id)
    if (!w) return
    this.latencies.push(performance.now() - w.sent)
    if (--w.left === 0) w.done()
  }

  async insert(backend: TestBackend, table: string, id: number, owner: string, subscribers: number) {
    let done!: () => void
    const delivered = new Promise<void>((resolve) => (done = resolve))
    this.waiting.set(id, { sent: performance.now(), left: subscribers, done })
    await backend.sql(`insert into public.${table} (id, owner_id) values ($1, $2)`, [id, owner])
    let timer: NodeJS.Timeout | undefined
    const limit = new Promise<void>((resolve) => (timer = setTimeout(resolve, LIMIT_MS)))
    await Promise.race([delivered, limit])
    clearTimeout(timer)
    const left = this.waiting.get(id)!.left
    if (left > 0) {
      console.log(`  ${table} ${id}: ${left} of ${subscribers} deliveries missing after ${LIMIT_MS} ms`)
      this.missing += left
    }
    this.waiting.delete(id)
  }
}

async function subscribe(client: SupabaseClient, topic: string, onRow: (id: number) => void): Promise<void> {
  await new Promise<void>((resolve, reject) => {
    client
      .channel(topic)
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: HUB_TABLE }, (p) =>
        onRow(Number(p.new.id)),
      )
      .subscribe((status, err) =>
        status === 'SUBSCRIBED' ? resolve() : status !== 'CLOSED' && reject(err ?? new Error(status)),
      )
  })
}

interface Relay {
  url: string
  close(): Promise<void>
}

/** Forwards each notification of RELAY_TABLE's changes, as it came, to every socket. */
async function startRelay(backend: TestBackend): Promise<Relay> {
  const server = createServer()
  const wss = new WebSocketServer({ server })
  const listener = await backend.ctx.db.listen(OUTBOX_CHANNEL, (payload) => {
    if ((JSON.parse(payload) as { table_name: string }).table_name !== RELAY_TABLE) return
    for (const ws of wss.clients) ws.send(payload)
  })
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
  return {
    url: `ws://127.0.0.1:${(server.address() as AddressInfo).port}`,
    close: async () => {
      await listener.close()
      for (const ws of wss.clients) ws.terminate()
      wss.close()
      await new Promise((resolve) => server.close(resolve))
    },
  }
}

async function relaySockets(url: string, n: number, onRow: (id: number) => void): Promise<WebSocket[]> {
  return Promise.all(
    Array.from(
      { length: n },
      () =>
        new Promise<WebSocket>((resolve, reject) => {
          const ws = new WebSocket(url)
          ws.on('message', (data: Buffer) =>
            onRow(Number((JSON.parse(data.toString('utf8')) as { record: { id: number } }).record.id)),
          )
          ws.once('open', () => resolve(ws))
          ws.once('error', reject)
        }),
    ),
  )
}

const figures = (d: Deliveries) => {
  const sorted = [...d.latencies].sort((a, b) => a - b)
  return {
    p50: percentile(sorted, 50),
    p99: percentile(sorted, 99),
    text: `p50 ${percentile(sorted, 50).toFixed(2)} ms, p99 ${percentile(sorted, 99).toFixed(2)} ms, max ${sorted.at(-1)?.toFixed(2)} ms (${sorted.length} deliveries${d.missing > 0 ? `, ${d.missing} missing` : ''})`,
  }
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  const relay = await startRelay(backend)
  try {
    for (const table of [HUB_TABLE, RELAY_TABLE]) {
      await backend.sql(`
        create table public.${table} (id bigint primary key, owner_id uuid not null, at timestamptz not null default now());
        alter table public.${table} enable row level security;
        create policy "signed-in users read events" on public.${table} for select to authenticated using (auth.uid() is not null);
        select realtime.publish_table('public.${table}');`)
    }
    const users = []
    for (let i = 0; i < Math.max(...SIZES); i++) {
      users.push(await backend.createUser({ email: `bench-${i}@example.test`, password: 'bench-password' }))
    }
    const owner = users[0]!.user.id
    console.log(
      `realtime delivery, ${ROUNDS} inserts per size and side in ${TURNS} turns, row rules checked per subscriber`,
    )
    let nextId = 1
    for (const n of SIZES) {
      const hub = new Deliveries()
      const bare = new Deliveries()
      const clients = users.slice(0, n).map((u) => u.client)
      await Promise.all(clients.map((c, i) => subscribe(c, `bench-${n}-${i}`, (id) => hub.arrived(id))))
      const sockets = await relaySockets(relay.url, n, (id) => bare.arrived(id))
      for (let turn = 0; turn < TURNS; turn++) {
        for (let r = 0; r < ROUNDS / TURNS; r++) await hub.insert(backend, HUB_TABLE, nextId++, owner, n)
        for (let r = 0; r < ROUNDS / TURNS; r++) await bare.insert(backend, RELAY_TABLE, nextId++, owner, n)
      }
      await Promise.all(clients.map((c) => c.removeAllChannels()))
      for (const ws of sockets) ws.close()
      const [h, b] = [figures(hub), figures(bare)]
      console.log(`${String(n).padStart(3)} subscribers, hub:        ${h.text}`)
      console.log(`${String(n).padStart(3)} subscribers, bare relay: ${b.text}`)
      console.log(
        `${String(n).padStart(3)} subscribers, hub ÷ relay: p50 ${(h.p50 / b.p50).toFixed(2)}x, p99 ${(h.p99 / b.p99).toFixed(2)}x`,
      )
    }
  } finally {
    await relay.close()
    await backend.stop()
  }
}

main().then(
  () => process.exit(0),
  (err: Error) => {
    console.error(err)
    process.exit(1)
  },
)
