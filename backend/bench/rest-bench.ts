// Requests per second and latency of REST calls through the real client at 1, 8 and 32 concurrent
// clients: a page of notes with two embeds under row rules, and an insert that answers its row.
// Server and load run in this one process over loopback; the database pool has 10 connections.
import { performance } from 'node:perf_hooks';
import type { SupabaseClient } from '@supabase/supabase-js';
import { seedRestFixture } from '../src/rest/fixture';
import { startTestBackend } from '../testing/index';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 4);
const CONCURRENCY = [1, 8, 32];

interface Figures {
  requests: number;
  perSecond: number;
  p50: number;
  p99: number;
}

function percentile(sorted: number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN;
}

/** Runs `call` from `clients` loops for the configured time and answers throughput and latency. */
async function measure(clients: number, call: () => PromiseLike<{ error: unknown }>): Promise<Figures> {
  const latencies: number[] = [];
  const until = performance.now() + SECONDS * 1000;
  const started = performance.now();
  const loop = async () => {
    while (performance.now() < until) {
      const t = performance.now();
      const { error } = await call();
      if (error) throw new Error(`request failed: ${JSON.stringify(error)}`);
      latencies.push(performance.now() - t);
    }
  };
  await Promise.all(Array.from({ length: clients }, loop));
  const elapsed = (performance.now() - started) / 1000;
  latencies.sort((a, b) => a - b);
  return {
    requests: latencies.length,
    perSecond: latencies.length / elapsed,
    p50: percentile(latencies, 50),
    p99: percentile(latencies, 99),
  };
}

function row(name: string, clients: number, f: Figures): string {
  return `${name.padEnd(34)} ${String(clients).padStart(3)}  ${f.perSecond.toFixed(0).padStart(7)} req/s  p50 ${f.p50.toFixed(2).padStart(6)} ms  p99 ${f.p99.toFixed(2).padStart(6)} ms  (${f.requests} requests)`;
}

async function main(): Promise<void> {
  const backend = await startTestBackend();
  try {
    const fx = await seedRestFixture(backend, 2000);
    const alice: SupabaseClient = fx.alice.client;
    await backend.sql('analyze');
    const select = () =>
      alice
        .from('rest_notes')
        .select('id, title, priority, author:rest_profiles!author_id(username, full_name), rest_workspaces(name, slug)')
        .eq('done', false)
        .order('id', { ascending: false })
        .limit(20);
    const insert = () =>
      alice
        .from('rest_notes')
        .insert({ workspace_id: fx.aliceWorkspace, title: 'bench note', tags: ['bench'] })
        .select()
        .single();

    console.log(`REST benchmark: ${SECONDS} s per figure, 2000 notes per workspace, two users under row rules`);
    for (const [name, call] of [
      ['select 20 rows with two embeds', select],
      ['insert returning its row', insert],
    ] as const) {
      await measure(4, call); // warm-up: plans, connections, schema cache
      for (const clients of CONCURRENCY) console.log(row(name, clients, await measure(clients, call)));
    }
  } finally {
    await backend.stop();
  }
}

main().then(
  () => process.exit(0),
  (err: unknown) => {
    console.error(err);
    process.exit(1);
  },
);
