// What the load benchmarks share: how long and how wide they run, and how a run becomes figures.
import { performance } from 'node:perf_hooks'

export const SECONDS = Number(process.env.BENCH_SECONDS ?? 4)
export const CONCURRENCY = [1, 8, 32]
// Turns per compared figure: several developers share the machine, so each side gets its share of
// every quiet and busy moment.
const TURNS = 4

export interface Figures {
  requests: number
  /** Calls that failed (a statement limit, a refusal): counted, not timed. */
  failed: number
  perSecond: number
  p50: number
  p99: number
}

export type MakeCall = (i: number) => () => PromiseLike<unknown>

export function percentile(sorted: number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN
}

interface Run {
  latencies: number[]
  failed: number
  seconds: number
}

async function runFor(seconds: number, calls: (() => PromiseLike<unknown>)[], into: Run): Promise<void> {
  const started = performance.now()
  const until = started + seconds * 1000
  await Promise.all(
    calls.map(async (call) => {
      while (performance.now() < until) {
        const t = performance.now()
        try {
          await call()
          into.latencies.push(performance.now() - t)
        } catch {
          into.failed += 1
        }
      }
    }),
  )
  into.seconds += (performance.now() - started) / 1000
}

function figures(run: Run): Figures {
  const sorted = run.latencies.sort((a, b) => a - b)
  return {
    requests: sorted.length,
    failed: run.failed,
    perSecond: sorted.length / run.seconds,
    p50: percentile(sorted, 50),
    p99: percentile(sorted, 99),
  }
}

/** Runs one loop per client for the configured time; `makeCall(i)` gives client i its own call. */
export async function measure(clients: number, makeCall: MakeCall): Promise<Figures> {
  const run: Run = { latencies: [], failed: 0, seconds: 0 }
  await runFor(
    SECONDS,
    Array.from({ length: clients }, (_, i) => makeCall(i)),
    run,
  )
  return figures(run)
}

/**
 * Measures several ways of doing the same work at the same width, taking turns, so their ratios
 * hold however busy the machine is meanwhile.
 */
export async function compare<K extends string>(
  clients: number,
  sides: Record<K, MakeCall>,
): Promise<Record<K, Figures>> {
  const names = Object.keys(sides) as K[]
  const calls = names.map((name) => Array.from({ length: clients }, (_, i) => sides[name](i)))
  const runs = names.map((): Run => ({ latencies: [], failed: 0, seconds: 0 }))
  for (let turn = 0; turn < TURNS; turn++) {
    for (let i = 0; i < names.length; i++) await runFor(SECONDS / TURNS, calls[i]!, runs[i]!)
  }
  return Object.fromEntries(names.map((name, i) => [name, figures(runs[i]!)])) as Record<K, Figures>
}

export function row(name: string, clients: number, f: Figures): string {
  return `${name.padEnd(48)} ${String(clients).padStart(3)}  ${f.perSecond.toFixed(0).padStart(7)} req/s  p50 ${f.p50.toFixed(2).padStart(7)} ms  p99 ${f.p99.toFixed(2).padStart(7)} ms  (${f.requests} requests${f.failed > 0 ? `, ${f.failed} failed` : ''})`
}

/** A figure's throughput as a share of its baseline's. */
export function ratio(f: Figures, baseline: Figures): string {
  return `${(f.perSecond / baseline.perSecond).toFixed(2)}x`
}
