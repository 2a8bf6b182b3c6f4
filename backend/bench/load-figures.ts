// What the load benchmarks share: how long and how wide they run, and how a run becomes figures.
import { performance } from 'node:perf_hooks'

export const SECONDS = Number(process.env.BENCH_SECONDS ?? 4)
export const CONCURRENCY = [1, 8, 32]

export interface Figures {
  requests: number
  perSecond: number
  p50: number
  p99: number
}

export function percentile(sorted: number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN
}

/** Runs one loop per client for the configured time; `makeCall(i)` gives client i its own call. */
export async function measure(
  clients: number,
  makeCall: (i: number) => () => PromiseLike<unknown>,
): Promise<Figures> {
  const latencies: number[] = []
  const until = performance.now() + SECONDS * 1000
  const started = performance.now()
  await Promise.all(
    Array.from({ length: clients }, async (_, i) => {
      const call = makeCall(i)
      while (performance.now() < until) {
        const t = performance.now()
        await call()
        latencies.push(performance.now() - t)
      }
    }),
  )
  const elapsed = (performance.now() - started) / 1000
  latencies.sort((a, b) => a - b)
  return {
    requests: latencies.length,
    perSecond: latencies.length / elapsed,
    p50: percentile(latencies, 50),
    p99: percentile(latencies, 99),
  }
}

export function row(name: string, clients: number, f: Figures): string {
  return `${name.padEnd(34)} ${String(clients).padStart(3)}  ${f.perSecond.toFixed(0).padStart(7)} req/s  p50 ${f.p50.toFixed(2).padStart(7)} ms  p99 ${f.p99.toFixed(2).padStart(7)} ms  (${f.requests} requests)`
}
