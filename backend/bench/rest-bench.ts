// Requests per second and latency of REST calls through the real client at 1, 8 and 32 concurrent
// clients: a page of notes with two embeds under row rules, and an insert that answers its row.
// The server runs in this process, the clients in a child process (so they do not share its event
// loop), over loopback; the database pool has 10 connections.
import { performance } from 'node:perf_hooks';
import { fork } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createClient, type SupabaseClient, type SupabaseClientOptions } from '@supabase/supabase-js';
import ws from 'ws';
import { seedRestFixture } from '../src/rest/fixture';
import { startTestBackend } from '../testing/index';

interface LoadTarget {
  url: string;
  publishableKey: string;
  accessToken: string;
  workspaceId: string;
}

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

/** The client side: Alice's signed-in client; each loop is one client waiting for its answer. */
async function runLoad(target: LoadTarget): Promise<void> {
  const alice: SupabaseClient = createClient(target.url, target.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    global: { headers: { Authorization: `Bearer ${target.accessToken}` } },
    realtime: { transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'] },
  });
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
      .insert({ workspace_id: target.workspaceId, title: 'bench note', tags: ['bench'] })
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
}

async function main(): Promise<void> {
  const backend = await startTestBackend();
  try {
    const fx = await seedRestFixture(backend, 2000);
    await backend.sql('analyze');
    const accessToken = (await fx.alice.client.auth.getSession()).data.session?.access_token ?? '';
    const target: LoadTarget = {
      url: backend.url,
      publishableKey: backend.publishableKey,
      accessToken,
      workspaceId: fx.aliceWorkspace,
    };
    const load = fork(fileURLToPath(import.meta.url), [JSON.stringify(target)], {
      execArgv: ['--import', 'tsx'],
      stdio: 'inherit',
    });
    await new Promise<void>((resolve, reject) => {
      load.once('error', reject);
      load.once('exit', (code) => (code === 0 ? resolve() : reject(new Error(`load process exited with ${code}`))));
    });
  } finally {
    await backend.stop();
  }
}

const loadArgument = process.argv[2];
const done = (err?: unknown) => {
  if (err) console.error(err);
  process.exit(err ? 1 : 0);
};
if (loadArgument) runLoad(JSON.parse(loadArgument) as LoadTarget).then(() => done(), done);
else main().then(() => done(), done);
