// Time from an insert (sent in autocommit) to its delivery at every subscriber, with 1, 10 and 100
// subscribers, each its own signed-in user on its own connection, all on loopback in this process.
import { performance } from 'node:perf_hooks'
import type { SupabaseClient } from '@supabase/supabase-js'
import { startTestBackend, type TestBackend } from '../testing/index'
import { percentile } from './load-figures'

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 200)
const SIZES = [1, 10, 100]

async function subscribe(client: SupabaseClient, topic: string, onRow: (id: number) => void): Promise<void> {
  await new Promise<void>((resolve, reject) => {
    client
      .channel(topic)
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'bench_events' }, (p) =>
        onRow(Number(p.new.id)),
      )
      .subscribe((status, err) =>
        status === 'SUBSCRIBED' ? resolve() : status !== 'CLOSED' && reject(err ?? new Error(status)),
      )
  })
}

async function run(backend: TestBackend, clients: SupabaseClient[], owner: string): Promise<number[]> {
  const waiting = new Map<number, { sent: number; left: number; done: () => void }>()
  const latencies: number[] = []
  await Promise.all(
    clients.map((client, i) =>
      subscribe(client, `bench-${clients.length}-${i}`, (id) => {
        const w = waiting.get(id)
        if (!w) return
        latencies.push(performance.now() - w.sent)
        if (--w.left === 0) w.done()
      }),
    ),
  )
  for (let round = 0; round < ROUNDS; round++) {
    const sent = performance.now()
    let done!: () => void
    const delivered = new Promise<void>((r) => (done = r))
    const [row] = await backend.sql<{ id: number }>(
      'insert into public.bench_events (owner_id) values ($1) returning id::int as id',
      [owner],
    )
    waiting.set(row!.id, { sent, left: clients.length, done })
    await delivered
    waiting.delete(row!.id)
  }
  await Promise.all(clients.map((c) => c.removeAllChannels()))
  return latencies.sort((a, b) => a - b)
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  try {
    await backend.sql(`
      create table public.bench_events (id bigint generated always as identity primary key, owner_id uuid not null, at timestamptz not null default now());
      alter table public.bench_events enable row level security;
      create policy "signed-in users read events" on public.bench_events for select to authenticated using (auth.uid() is not null);
      select realtime.publish_table('public.bench_events');`)
    const users = []
    for (let i = 0; i < Math.max(...SIZES); i++) {
      users.push(await backend.createUser({ email: `bench-${i}@example.test`, password: 'bench-password' }))
    }
    console.log(`realtime delivery, ${ROUNDS} inserts per size, row rules checked per subscriber`)
    for (const n of SIZES) {
      const lat = await run(
        backend,
        users.slice(0, n).map((u) => u.client),
        users[0]!.user.id,
      )
      console.log(
        `${String(n).padStart(3)} subscribers: p50 ${percentile(lat, 50).toFixed(2)} ms, p99 ${percentile(lat, 99).toFixed(2)} ms, max ${lat.at(-1)!.toFixed(2)} ms (${lat.length} deliveries)`,
      )
    }
  } finally {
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
