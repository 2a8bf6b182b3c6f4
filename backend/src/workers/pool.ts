import cluster, { type Worker } from 'node:cluster'
import { createServer } from 'node:net'
import { join } from 'node:path'
import { passwordThreadsEach } from '../auth/password-threads'
import type { BackendConfig, Keys } from '../context'
import type { Database } from '../db/database'
import { outboxSource, type Change, type ChangeSink } from '../realtime/change-source'
import { keysToText, type FromWorker, type ToWorker, type WorkerSettings } from './messages'

const WORKER_ENTRY = join(import.meta.dirname, 'worker.ts')
const STOP_WAIT_MS = 10_000

export interface ServerProcessesOptions {
  config: BackendConfig
  keys: Keys
  databaseUrl: string
  /** The primary's own database handle: it follows the outbox for all the server processes. */
  db: Database
  count: number
  /** Pooled database connections of each server process. */
  poolSize: number
  functionDirs?: string[]
}

export interface ServerProcesses {
  /** e.g. "http://127.0.0.1:54321", where every process answers. */
  url: string
  /** The process ids of the server processes now running. */
  pids(): number[]
  close(): Promise<void>
}

/** Port 0 means any free port; the processes must all be given the same one. */
function freePort(host: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const probe = createServer()
    probe.once('error', reject)
    probe.listen(0, host, () => {
      const address = probe.address()
      probe.close(() => (typeof address === 'object' && address ? resolve(address.port) : reject()))
    })
  })
}

interface Running {
  worker: Worker
  upkeep: boolean
  /** Change batches sent and not yet acknowledged, by sequence number. */
  awaiting: Map<number, () => void>
}

/**
 * Several server processes on one port (node's cluster hands each new connection to the next
 * process). The primary follows the realtime outbox once and hands every change to each process,
 * which checks it against its own subscribers; a batch counts as delivered when all have
 * answered, so the outbox keeps its order and is pruned as with one process. A process that dies
 * is replaced.
 */
export async function startServerProcesses(options: ServerProcessesOptions): Promise<ServerProcesses> {
  const { config } = options
  const port = config.port === 0 ? await freePort(config.host) : config.port
  const settings = (upkeep: boolean): WorkerSettings => ({
    config: { ...config, port },
    keys: keysToText(options.keys),
    databaseUrl: options.databaseUrl,
    poolSize: options.poolSize,
    functionDirs: options.functionDirs,
    upkeep,
  })
  const running = new Set<Running>()
  const forked = new Set<Worker>()
  let stopping = false
  let seq = 0

  const sink: ChangeSink = {
    hasSubscribers: () => running.size > 0,
    deliver: async (changes: Change[]) => {
      const n = ++seq
      const message: ToWorker = { type: 'changes', seq: n, changes }
      await Promise.all(
        [...running].map(
          (r) =>
            new Promise<void>((resolve) => {
              r.awaiting.set(n, resolve)
              r.worker.send(message, (err: Error | null) => {
                if (err) r.awaiting.get(n)?.()
              })
            }),
        ),
      )
    },
  }
  const feed = outboxSource(options.db)
  await feed.start(sink)

  cluster.setupPrimary({ exec: WORKER_ENTRY, execArgv: ['--import', 'tsx'] })
  const env = { TARMELO_PASSWORD_THREADS: String(passwordThreadsEach(options.count)) }

  const fork = (upkeep: boolean): Promise<string> =>
    new Promise((resolve, reject) => {
      const worker = cluster.fork(env)
      forked.add(worker)
      const entry: Running = { worker, upkeep, awaiting: new Map() }
      let listening = false
      worker.on('message', (message: FromWorker) => {
        if (message.type === 'ready') {
          worker.send({ type: 'start', settings: settings(upkeep) } satisfies ToWorker)
        } else if (message.type === 'listening') {
          listening = true
          running.add(entry)
          resolve(message.url)
        } else if (message.type === 'failed') {
          reject(new Error(message.message))
        } else if (message.type === 'delivered') {
          entry.awaiting.get(message.seq)?.()
          entry.awaiting.delete(message.seq)
        }
      })
      worker.once('exit', (code, signal) => {
        forked.delete(worker)
        running.delete(entry)
        for (const done of entry.awaiting.values()) done()
        if (!listening) return reject(new Error(`a server process ended as it started (${signal ?? code})`))
        if (stopping) return
        console.error(`backend: a server process ended (${signal ?? code}); starting another`)
        fork(upkeep).catch((err: Error) => console.error('backend: restarting it failed:', err.message))
      })
    })

  const stop = async () => {
    stopping = true
    await Promise.all(
      [...forked].map(
        (worker) =>
          new Promise<void>((resolve) => {
            if (worker.isDead()) return resolve()
            const timer = setTimeout(() => worker.kill('SIGKILL'), STOP_WAIT_MS)
            worker.once('exit', () => {
              clearTimeout(timer)
              resolve()
            })
            worker.send({ type: 'stop' } satisfies ToWorker)
          }),
      ),
    )
    await feed.close()
  }

  try {
    // One process does the storage's background work for all.
    const urls = await Promise.all(Array.from({ length: options.count }, (_, i) => fork(i === 0)))
    return {
      url: urls[0]!,
      pids: () => [...running].map((r) => r.worker.process.pid ?? 0),
      close: stop,
    }
  } catch (err) {
    await stop()
    throw err
  }
}
