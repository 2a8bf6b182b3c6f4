import { chmodSync, mkdirSync, rmSync } from 'node:fs'
import { join } from 'node:path'
import { loadSeed } from '../seed/load'
import { loadConfig } from './config'
import type { AppContext, BackendConfig } from './context'
import { PostgresCluster } from './db/cluster'
import { Database } from './db/database'
import { migrate } from './db/migrate'
import { describeMailDelivery } from './mail/outbox'
import { loadOrCreateDatabasePassword, loadOrCreateKeys, SECRETS_DIR, serviceKeyPath } from './keys'
import { startServer } from './server'
import { sweepUnrecordedBlobs } from './storage/sweep'
import { startServerProcesses } from './workers/pool'

const DATABASE_NAME = 'tarmelo'
// Connections of all server processes together; each gets its share, and at least a few.
const DATABASE_CONNECTIONS = 20
const MIN_CONNECTIONS_EACH = 4

function privateCluster(config: BackendConfig, superuserPassword?: string): PostgresCluster {
  return new PostgresCluster({
    dataDir: join(config.dataDir, 'pg'),
    socketDir: join(config.dataDir, 'pg-run'),
    port: config.postgresPort,
    listenOnLoopback: true,
    throwaway: false,
    superuserPassword,
  })
}

/** Starts the cluster in the data folder (creating it and its database on first start). */
async function startPrivateCluster(
  config: BackendConfig,
): Promise<{ cluster: PostgresCluster; url: string }> {
  const cluster = privateCluster(config, loadOrCreateDatabasePassword(config.dataDir).password)
  const fresh = !cluster.initialised
  // Claimed before it starts, so the watcher of a backend killed earlier leaves this one alone.
  cluster.stopWhenProcessEnds(process.pid)
  await cluster.start()
  if (fresh) {
    const db = new Database({ connectionString: cluster.connectionString('postgres'), max: 1 })
    try {
      await db.query(`create database ${DATABASE_NAME}`)
    } finally {
      await db.close()
    }
  }
  return { cluster, url: cluster.connectionString(DATABASE_NAME) }
}

function printBanner(
  ctx: AppContext,
  demoUsers: { email: string; password: string; fullName: string }[],
): void {
  const { config } = ctx
  const database = config.databaseUrl
    ? 'DATABASE_URL'
    : `private cluster in ${join(config.dataDir, 'pg')} (127.0.0.1:${config.postgresPort}, user postgres, password in ${join(config.dataDir, SECRETS_DIR, 'db-password')})`
  console.log(`backend: listening on ${ctx.publicUrl}`)
  console.log(`  publishable key: ${ctx.keys.publishableKey}`)
  console.log(`  service key:     in ${serviceKeyPath(config.dataDir)} (never give it to the web app)`)
  console.log(
    `  mail inbox:      ${config.localStandIns ? `${ctx.publicUrl}/__local/mail` : 'off (so is the Google stand-in)'}`,
  )
  console.log(`  mail:            ${describeMailDelivery(config.mail)}`)
  console.log(`  site address:    ${config.siteUrl}`)
  console.log(`  database:        ${database}`)
  console.log(`  processes:       ${config.workers} (TARMELO_WORKERS)`)
  console.log('  demo users:')
  for (const u of demoUsers) console.log(`    ${u.email}  password: ${u.password}  (${u.fullName})`)
}

async function main(): Promise<void> {
  const config = loadConfig()
  if (process.argv.includes('--reset')) {
    // A cluster left running by a backend that was killed must stop before its folder goes.
    const old = privateCluster(config)
    if (await old.running()) await old.stop()
    rmSync(config.dataDir, { recursive: true, force: true })
  }
  mkdirSync(config.dataDir, { recursive: true, mode: 0o700 })
  // The cluster runs as the postgres system user, which must pass through to its own folder;
  // the secrets stay in a folder of their own with mode 0700.
  chmodSync(config.dataDir, 0o711)
  const keys = loadOrCreateKeys(config.dataDir, config.publishableKey)

  let cluster: PostgresCluster | null = null
  let databaseUrl = config.databaseUrl
  if (!databaseUrl) {
    const started = await startPrivateCluster(config)
    cluster = started.cluster
    databaseUrl = started.url
  }
  const db = new Database({ connectionString: databaseUrl })
  const ctx: AppContext = { config, keys, db, publicUrl: '' }

  let server: { close(): Promise<void> } | null = null
  let stopping = false
  const stop = async (code: number) => {
    if (stopping) return
    stopping = true
    await server?.close().catch(() => undefined)
    await db.close().catch(() => undefined)
    await cluster
      ?.stop()
      .catch((err: Error) => console.error('backend: stopping the database failed:', err.message))
    if (code === 0) console.log('backend: stopped')
    process.exit(code)
  }
  // A terminal's Ctrl-C reaches both npm and us, and npm passes it on: the second one is ignored.
  process.on('SIGINT', () => void stop(0))
  process.on('SIGTERM', () => void stop(0))

  try {
    const applied = await migrate(db)
    if (applied.length) console.log(`backend: applied ${applied.length} migration(s): ${applied.join(', ')}`)
    const demoUsers = await loadSeed(db)
    const swept = await sweepUnrecordedBlobs(db, config.dataDir)
    if (swept) console.log(`backend: removed ${swept} stored file(s) of uploads that never finished`)
    if (config.workers === 1) server = await startServer(ctx)
    else {
      const processes = await startServerProcesses({
        config,
        keys,
        databaseUrl,
        db,
        count: config.workers,
        poolSize: Math.max(MIN_CONNECTIONS_EACH, Math.ceil(DATABASE_CONNECTIONS / config.workers)),
      })
      server = processes
      ctx.publicUrl = processes.url
    }
    printBanner(ctx, demoUsers)
  } catch (err) {
    console.error('backend: start failed:', (err as Error).message)
    await stop(1)
  }
}

main().catch((err: Error) => {
  console.error('backend: start failed:', err.message)
  process.exit(1)
})
