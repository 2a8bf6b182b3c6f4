// What the server used while a benchmark turn ran, read where it runs: the CPU of its processes'
// threads and of the database backends serving it (from /proc, so Linux only), the machine's, and
// the event-loop delay of a server that runs in this process.
import { readdirSync, readFileSync } from 'node:fs'
import { createHistogram, type RecordableHistogram } from 'node:perf_hooks'
import type { TestBackend } from '../testing/index'

// How often the event loop is sampled: a timer due every SAMPLE_MS that fires late waited behind
// other work as long as a request arriving then would have.
const SAMPLE_MS = 5

export interface ServerUsage {
  /** This process's event-loop delay in ms, when the server runs here. */
  loopDelay: { p50: number; p99: number; max: number } | null
  /** CPU in cores (1 = one core busy all the time). */
  mainThreads: number
  /** Ms per second the main threads were ready to run and waited for a core (summed over processes). */
  mainWaiting: number
  /** Threads running below normal priority: the password hashing. */
  belowNormalThreads: number
  /** The rest: garbage collection, I/O, the thread pool. */
  otherThreads: number
  database: number
  /** Share of all cores busy, whoever kept them busy. */
  machine: number
}

interface ThreadTimes {
  /** Ns spent on a core. */
  ran: number
  /** Ns spent ready to run, waiting for a core. */
  waited: number
  nice: number
  main: boolean
}

/** The nice value, from a /proc stat line (fields after the command's ")"). */
function readNice(path: string): number | null {
  try {
    const text = readFileSync(path, 'utf8')
    return Number(text.slice(text.lastIndexOf(')') + 2).split(' ')[16])
  } catch {
    return null // the thread or process ended meanwhile
  }
}

/**
 * How long a thread ran and waited on a run queue, in ns, from its schedstat: stat's CPU times
 * count 10 ms ticks, too coarse for turns of a second spread over a dozen database backends.
 */
function readSchedstat(path: string): { ran: number; waited: number } | null {
  try {
    const [ran, waited] = readFileSync(path, 'utf8').split(' ')
    return { ran: Number(ran), waited: Number(waited) }
  } catch {
    return null
  }
}

function threadTimes(pids: number[]): Map<string, ThreadTimes> {
  const threads = new Map<string, ThreadTimes>()
  for (const pid of pids) {
    let tids: string[]
    try {
      tids = readdirSync(`/proc/${pid}/task`)
    } catch {
      continue
    }
    for (const tid of tids) {
      const nice = readNice(`/proc/${pid}/task/${tid}/stat`)
      const times = readSchedstat(`/proc/${pid}/task/${tid}/schedstat`)
      if (nice !== null && times) threads.set(`${pid}/${tid}`, { ...times, nice, main: tid === String(pid) })
    }
  }
  return threads
}

/** Ns on a core of single-threaded processes (the database backends). */
function processTimes(pids: number[]): Map<number, number> {
  return new Map(
    pids.flatMap((pid) => {
      const times = readSchedstat(`/proc/${pid}/schedstat`)
      return times ? [[pid, times.ran] as const] : []
    }),
  )
}

function machineTicks(): { busy: number; total: number } {
  const [, ...values] = readFileSync('/proc/stat', 'utf8').split('\n')[0]!.trim().split(/\s+/)
  const n = values.map(Number)
  const total = n.slice(0, 8).reduce((a, b) => a + b, 0)
  return { busy: total - n[3]! - n[4]!, total }
}

/** Records how late each timer fires (in ns) until the returned function stops it. */
function sampleLoopDelay(into: RecordableHistogram): () => void {
  let due = performance.now() + SAMPLE_MS
  let timer = setTimeout(function tick() {
    const now = performance.now()
    into.record(Math.max(1, Math.round((now - due) * 1e6)))
    due = now + SAMPLE_MS
    timer = setTimeout(tick, SAMPLE_MS)
  }, SAMPLE_MS)
  return () => clearTimeout(timer)
}

interface SideTotals {
  delay: RecordableHistogram
  seconds: number
  mainThreads: number
  mainWaited: number
  belowNormalThreads: number
  otherThreads: number
  database: number
  machineBusy: number
  machineTotal: number
}

export interface UsageWatch {
  /**
   * Starts a turn of one side: `serverPids` are the server processes, `databasePids` the database
   * backends serving them.
   */
  begin(side: string, serverPids: number[], databasePids: number[]): void
  end(): void
  /** Each side's figures over all its turns. */
  report(): Record<string, ServerUsage>
}

/**
 * The database backends of the benchmark's database, the one that asks too: with one server
 * process, the benchmark's queries go through one of the server's own connections.
 */
export async function databasePids(backend: Pick<TestBackend, 'sql'>): Promise<number[]> {
  const rows = await backend.sql<{ pid: number }>(
    'select pid from pg_stat_activity where datname = current_database()',
  )
  return rows.map((r) => r.pid)
}

export function watchUsage(serverInThisProcess: boolean): UsageWatch {
  const sides = new Map<string, SideTotals>()
  let turn: {
    side: SideTotals
    started: number
    pids: { server: number[]; database: number[] }
    threads: Map<string, ThreadTimes>
    database: Map<number, number>
    machine: { busy: number; total: number }
    stopSampling: () => void
  } | null = null

  const sideTotals = (name: string): SideTotals => {
    let side = sides.get(name)
    if (!side) {
      side = {
        delay: createHistogram(),
        seconds: 0,
        mainThreads: 0,
        mainWaited: 0,
        belowNormalThreads: 0,
        otherThreads: 0,
        database: 0,
        machineBusy: 0,
        machineTotal: 0,
      }
      sides.set(name, side)
    }
    return side
  }

  return {
    begin(name, serverPids, databasePids) {
      const side = sideTotals(name)
      turn = {
        side,
        pids: { server: serverPids, database: databasePids },
        threads: threadTimes(serverPids),
        database: processTimes(databasePids),
        machine: machineTicks(),
        started: performance.now(),
        stopSampling: serverInThisProcess ? sampleLoopDelay(side.delay) : () => undefined,
      }
    },
    end() {
      if (!turn) return
      const { side } = turn
      turn.stopSampling()
      side.seconds += (performance.now() - turn.started) / 1000
      for (const [id, now] of threadTimes(turn.pids.server)) {
        const used = (now.ran - (turn.threads.get(id)?.ran ?? 0)) / 1e9
        if (now.main) {
          side.mainThreads += used
          side.mainWaited += (now.waited - (turn.threads.get(id)?.waited ?? 0)) / 1e6
        } else if (now.nice > 0) side.belowNormalThreads += used
        else side.otherThreads += used
      }
      for (const [pid, ran] of processTimes(turn.pids.database)) {
        side.database += (ran - (turn.database.get(pid) ?? 0)) / 1e9
      }
      const machine = machineTicks()
      side.machineBusy += machine.busy - turn.machine.busy
      side.machineTotal += machine.total - turn.machine.total
      turn = null
    },
    report() {
      const ms = (ns: number) => ns / 1e6
      return Object.fromEntries(
        [...sides].map(([name, s]) => [
          name,
          {
            loopDelay: serverInThisProcess
              ? { p50: ms(s.delay.percentile(50)), p99: ms(s.delay.percentile(99)), max: ms(s.delay.max) }
              : null,
            mainThreads: s.mainThreads / s.seconds,
            mainWaiting: s.mainWaited / s.seconds,
            belowNormalThreads: s.belowNormalThreads / s.seconds,
            otherThreads: s.otherThreads / s.seconds,
            database: s.database / s.seconds,
            machine: s.machineBusy / s.machineTotal,
          },
        ]),
      )
    },
  }
}

export function usageRow(u: ServerUsage): string {
  const delay = u.loopDelay
    ? `loop delay p50 ${u.loopDelay.p50.toFixed(1)} p99 ${u.loopDelay.p99.toFixed(1)} max ${u.loopDelay.max.toFixed(1)} ms`
    : 'loop delay n/a (several processes)'
  return `  server ${delay}; CPU in cores: main ${u.mainThreads.toFixed(2)} (waited for a core ${u.mainWaiting.toFixed(0)} ms/s), hashing (below normal) ${u.belowNormalThreads.toFixed(2)}, other threads ${u.otherThreads.toFixed(2)}, database ${u.database.toFixed(2)}; machine ${(u.machine * 100).toFixed(0)}% busy`
}
