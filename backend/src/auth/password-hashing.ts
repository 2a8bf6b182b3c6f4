import { randomBytes } from 'node:crypto'
import { join } from 'node:path'
import { Worker } from 'node:worker_threads'
import { passwordThreadsEach } from './password-threads'

const BCRYPT_COST = 10
// A path, not a URL: the web tests run the backend where URL is the page's own.
const WORKER = join(import.meta.dirname, 'password-worker.mjs')

type Job = { op: 'hash'; password: string; cost: number } | { op: 'compare'; password: string; hash: string }

interface Queued {
  job: Job
  resolve: (result: unknown) => void
  reject: (err: Error) => void
}

/**
 * A few worker threads that run bcrypt, one job each at a time, so hashing (tens of milliseconds
 * of CPU per password) never holds up the server's event loop. In a server process of several,
 * TARMELO_PASSWORD_THREADS is this process's share, set by the primary. Workers keep the process
 * alive only while they work.
 */
class HashPool {
  private readonly idle: Worker[] = []
  private readonly busy = new Map<Worker, Queued>()
  private readonly queue: Queued[] = []
  private started = 0

  constructor(private readonly size: number) {}

  run(job: Job): Promise<unknown> {
    return new Promise((resolve, reject) => {
      this.queue.push({ job, resolve, reject })
      this.pump()
    })
  }

  private pump(): void {
    while (this.queue.length > 0 && (this.idle.length > 0 || this.started < this.size)) {
      const worker = this.idle.pop() ?? this.spawn()
      const next = this.queue.shift()!
      this.busy.set(worker, next)
      worker.ref()
      worker.postMessage(next.job)
    }
  }

  private spawn(): Worker {
    // The worker is plain JavaScript: it needs none of the loaders the server runs under.
    const worker = new Worker(WORKER, { execArgv: [] })
    worker.unref()
    this.started++
    worker.on('message', (reply: { result?: unknown; error?: string }) => {
      const done = this.busy.get(worker)
      this.busy.delete(worker)
      worker.unref()
      this.idle.push(worker)
      if (reply.error !== undefined) done?.reject(new Error(`password hashing failed: ${reply.error}`))
      else done?.resolve(reply.result)
      this.pump()
    })
    // A worker that dies takes only its own job with it; the next job starts a new one.
    worker.on('error', (err: Error) => this.busy.get(worker)?.reject(err))
    worker.on('exit', (code) => {
      this.started--
      const at = this.idle.indexOf(worker)
      if (at >= 0) this.idle.splice(at, 1)
      this.busy.get(worker)?.reject(new Error(`password worker stopped with code ${code}`))
      this.busy.delete(worker)
      this.pump()
    })
    return worker
  }
}

let pool: HashPool | null = null
let dummyHash: Promise<string> | null = null

function hashPool(): HashPool {
  pool ??= new HashPool(passwordThreadsEach(1))
  return pool
}

function dummy(): Promise<string> {
  dummyHash ??= passwords.hash(randomBytes(24).toString('base64')).catch((err: unknown) => {
    dummyHash = null
    throw err
  })
  return dummyHash
}

export const passwords = {
  /**
   * Makes the stand-in hash ahead of the first sign-in, which also starts a thread. More start as
   * sign-ins come at once; a free thread that has worked before is taken first, being warm.
   */
  prepare(): void {
    dummy().catch((err: Error) => console.error('auth: preparing password hashing failed:', err.message))
  },

  hash(password: string): Promise<string> {
    return hashPool().run({ op: 'hash', password, cost: BCRYPT_COST }) as Promise<string>
  },

  /**
   * Whether the password matches the stored hash. Without a stored hash (no such account, or one
   * without a password) it is checked against a hash of a random text all the same and answers
   * false, so the time an answer takes tells nobody which addresses have accounts.
   */
  async compare(password: string, hash: string | null): Promise<boolean> {
    const against = hash ?? (await dummy())
    const matches = (await hashPool().run({ op: 'compare', password, hash: against })) as boolean
    return hash !== null && matches
  },
}
