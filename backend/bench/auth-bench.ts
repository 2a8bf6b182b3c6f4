// Requests per second and latency of the sign-in service through the real client at 1, 8 and 32
// concurrent clients: password sign-in (bound by bcrypt, cost 10), refresh-token rotation and a
// user read. Server and load run in this one process over loopback.
import { performance } from 'node:perf_hooks';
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

/** Runs one loop per client for the configured time; each loop keeps its own state. */
async function measure(clients: number, makeLoop: (i: number) => () => Promise<unknown>): Promise<Figures> {
  const latencies: number[] = [];
  const until = performance.now() + SECONDS * 1000;
  const started = performance.now();
  await Promise.all(
    Array.from({ length: clients }, async (_, i) => {
      const call = makeLoop(i);
      while (performance.now() < until) {
        const t = performance.now();
        await call();
        latencies.push(performance.now() - t);
      }
    }),
  );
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
  return `${name.padEnd(26)} ${String(clients).padStart(3)}  ${f.perSecond.toFixed(0).padStart(7)} req/s  p50 ${f.p50.toFixed(2).padStart(7)} ms  p99 ${f.p99.toFixed(2).padStart(7)} ms  (${f.requests} requests)`;
}

function fail(what: string, error: unknown): never {
  throw new Error(`${what} failed: ${JSON.stringify(error)}`);
}

async function main(): Promise<void> {
  const backend = await startTestBackend();
  try {
    const users = await Promise.all(
      Array.from({ length: Math.max(...CONCURRENCY) }, (_, i) =>
        backend.createUser({ email: `bench-${i}@example.test`, password: 'bench-secret' }),
      ),
    );
    console.log(`sign-in service, ${SECONDS} s per figure`);
    for (const clients of CONCURRENCY) {
      const signIn = await measure(clients, (i) => {
        const client = backend.client();
        const email = `bench-${i}@example.test`;
        return async () => {
          const { error } = await client.auth.signInWithPassword({ email, password: 'bench-secret' });
          if (error) fail('sign-in', error);
        };
      });
      console.log(row('password sign-in', clients, signIn));
    }
    for (const clients of CONCURRENCY) {
      const refresh = await measure(clients, (i) => {
        const { client } = users[i]!;
        return async () => {
          const { error } = await client.auth.refreshSession();
          if (error) fail('refresh', error);
        };
      });
      console.log(row('refresh-token rotation', clients, refresh));
    }
    for (const clients of CONCURRENCY) {
      const read = await measure(clients, (i) => {
        const { client } = users[i]!;
        return async () => {
          const { error } = await client.auth.getUser();
          if (error) fail('user read', error);
        };
      });
      console.log(row('user read', clients, read));
    }
  } finally {
    await backend.stop();
  }
}

await main();
process.exit(0);
