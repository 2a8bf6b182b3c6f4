// What the load benchmarks share: how long and how wide they run, and how a run becomes figures.
import { performance } from 'node:perf_hooks'
import { loadConfig } from '../src/config'

export const SECONDS = Number(process.env.BENCH_SECONDS ?? 4)
// Server processes: BENCH_WORKERS, else what the server itself runs (TARMELO_WORKERS, else one),
// so a plain run measures the configuration people start.
export const SERVER_PROCESSES = Number(process.env.BENCH_WORKERS ?? loadConfig().workers)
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

/** What one side did in one stretch of time: each call's latency, the failures, how long it ran. */
export interface Run {
  latencies: number[]
  failed: number
  seconds: number
}

export const emptyRun = (): Run => ({ latencies: [], failed: 0, seconds: 0 })

/** Runs each call in a loop of its own for `seconds`. */
export async function runFor(seconds: number, calls: (() => PromiseLike<unknown>)[]): Promise<Run> {
  const run = emptyRun()
  const started = performance.now()
  const until = started + seconds * 1000
  await Promise.all(
    calls.map(async (call) => {
      while (performance.now() < until) {
        const t = performance.now()
        try {
          await call()
          run.latencies.push(performance.now() - t)
        } catch {
          run.failed += 1
        }
      }
    }),
  )
  run.seconds = (performance.now() - started) / 1000
  return run
}

/** Runs of one side at the same time (in several processes) as one run. */
export function sideBySide(runs: Run[]): Run {
  return {
    latencies: runs.flatMap((r) => r.latencies),
    failed: runs.reduce((n, r) => n + r.failed, 0),
    seconds: Math.max(0, ...runs.map((r) => r.seconds)),
  }
}

/**
 * Starts calls at a steady `perSecond` for `seconds` whether or not the earlier ones are answered
 * (an open loop, as independent users arrive), and times each from when it was due, so a server
 * that falls behind shows as latency instead of as fewer calls.
 */
export async function runAtRate(
  seconds: number,
  perSecond: number,
  call: () => PromiseLike<unknown>,
): Promise<Run> {
  const run = emptyRun()
  const started = performance.now()
  const calls: Promise<void>[] = []
  for (let i = 0; i < seconds * perSecond; i++) {
    const due = started + (i * 1000) / perSecond
    const wait = due - performance.now()
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait))
    calls.push(
      (async () => {
        try {
          await call()
          run.latencies.push(performance.now() - due)
        } catch {
          run.failed += 1
        }
      })(),
    )
  }
  await Promise.all(calls)
  run.seconds = (performance.now() - started) / 1000
  return run
}

/** Adds one turn of a side to what its earlier turns did. */
export function addTurn(into: Run, turn: Run): void {
  for (const l of turn.latencies) into.latencies.push(l)
  into.failed += turn.failed
  into.seconds += turn.seconds
}

export function figures(run: Run): Figures {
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
  return figures(
    await runFor(
      SECONDS,
      Array.from({ length: clients }, (_, i) => makeCall(i)),
    ),
  )
}

/**
 * Measures several ways of doing the same work, taking turns, so their ratios hold however busy
 * the machine is meanwhile; `turn(name, seconds)` runs one side for one turn, wherever it runs.
 */
export async function compareInTurns<K extends string>(
  names: readonly K[],
  turn: (name: K, seconds: number) => Promise<Run>,
): Promise<Record<K, Figures>> {
  const runs = names.map(emptyRun)
  for (let t = 0; t < TURNS; t++) {
    for (let i = 0; i < names.length; i++) addTurn(runs[i]!, await turn(names[i]!, SECONDS / TURNS))
  }
  return Object.fromEntries(names.map((name, i) => [name, figures(runs[i]!)])) as Record<K, Figures>
}

export function row(name: string, clients: number, f: Figures): string {
  return `${name.padEnd(60)} ${String(clients).padStart(3)}  ${f.perSecond.toFixed(0).padStart(7)} req/s  p50 ${f.p50.toFixed(2).padStart(7)} ms  p99 ${f.p99.toFixed(2).padStart(7)} ms  (${f.requests} requests${f.failed > 0 ? `, ${f.failed} failed` : ''})`
}

/** A figure's throughput as a share of its baseline's. */
export function ratio(f: Figures, baseline: Figures): string {
  return `${(f.perSecond / baseline.perSecond).toFixed(2)}x`
}
