// One server process of several: it waits for its settings from the primary, serves on the port
// they share, takes realtime changes from the primary and stops when the primary says so (or is
// gone: a worker never outlives it).
import type { AppContext } from '../context'
import { Database } from '../db/database'
import { loadFunctions } from '../functions/registry'
import type { ChangeSink, ChangeSource } from '../realtime/change-source'
import { startServer, type RunningServer } from '../server'
import { keysFromText, type FromWorker, type ToWorker, type WorkerSettings } from './messages'

const tell = (message: FromWorker) => process.send?.(message)

/** Changes the primary reads from the outbox, delivered here in order and acknowledged. */
function changesFromPrimary(): ChangeSource & { receive(message: ToWorker): void } {
  let sink: ChangeSink | null = null
  let work: Promise<void> = Promise.resolve()
  return {
    start: (s) => {
      sink = s
      return Promise.resolve()
    },
    close: () => work,
    receive: (message) => {
      if (message.type !== 'changes') return
      work = work
        .then(() => (sink?.hasSubscribers() ? sink.deliver(message.changes) : undefined))
        .catch((err: Error) => console.error('realtime: delivering changes failed:', err.message))
        .then(() => {
          tell({ type: 'delivered', seq: message.seq })
        })
    },
  }
}

async function start(settings: WorkerSettings, changes: ChangeSource): Promise<RunningServer> {
  const db = new Database({ connectionString: settings.databaseUrl, max: settings.poolSize })
  const ctx: AppContext = { config: settings.config, keys: keysFromText(settings.keys), db, publicUrl: '' }
  const server = await startServer(ctx, {
    functions: settings.functionDirs ? loadFunctions(settings.functionDirs) : undefined,
    changes,
    upkeep: settings.upkeep,
  })
  return {
    ...server,
    close: async () => {
      await server.close()
      await db.close()
    },
  }
}

const changes = changesFromPrimary()
let server: Promise<RunningServer> | null = null

process.on('message', (message: ToWorker) => {
  if (message.type === 'start' && !server) {
    server = start(message.settings, changes)
    server.then(
      (s) => tell({ type: 'listening', url: s.url }),
      (err: Error) => tell({ type: 'failed', message: err.message }),
    )
  } else if (message.type === 'changes') {
    changes.receive(message)
  } else if (message.type === 'stop') {
    void (server ?? Promise.reject(new Error('not started')))
      .then((s) => s.close())
      .catch(() => undefined)
      .finally(() => process.exit(0))
  }
})
tell({ type: 'ready' })
// A terminal's Ctrl-C reaches every process of the group: the primary stops the workers in order.
process.on('SIGINT', () => undefined)
process.on('SIGTERM', () => undefined)
