import { chmodSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import pg from 'pg'
import { PostgresCluster } from '../src/db/cluster'
import { Database } from '../src/db/database'
import { migrate } from '../src/db/migrate'

/** Where a running throwaway cluster is, handed to test processes through this variable. */
export const TEST_CLUSTER_ENV = 'TARMELO_TEST_CLUSTER'

export interface TestClusterInfo {
  socketDir: string
  port: number
  template: string
}

export interface TestCluster {
  info: TestClusterInfo
  /** The server itself, for tests that stop and start it under a running backend. */
  postgres: PostgresCluster
  /** Stops the server and removes its folder. */
  stop(): Promise<void>
}

export interface TestClusterOptions {
  /** Hand the cluster to child processes and later backends of this process (default true). */
  publish?: boolean
}

export const TEMPLATE_DATABASE = 'tarmelo_template'
const PORT = 5432

export function adminConnectionString(info: TestClusterInfo, database = 'postgres'): string {
  return `postgresql://postgres@/${encodeURIComponent(database)}?host=${encodeURIComponent(info.socketDir)}&port=${info.port}`
}

/**
 * Starts a throwaway cluster (socket only, fsync off) in a temporary folder with a migrated
 * template database, and publishes where it is in TARMELO_TEST_CLUSTER for child processes.
 */
export async function startTestCluster({ publish = true }: TestClusterOptions = {}): Promise<TestCluster> {
  const root = mkdtempSync(join(tmpdir(), 'tarmelo-pg-'))
  // The postgres system user must be able to pass through to its own folders.
  chmodSync(root, 0o711)
  const cluster = new PostgresCluster({
    dataDir: join(root, 'data'),
    socketDir: join(root, 'run'),
    port: PORT,
    listenOnLoopback: false,
    throwaway: true,
  })
  const cleanup = () => rmSync(root, { recursive: true, force: true })
  try {
    await cluster.start()
  } catch (err) {
    cleanup()
    throw err
  }
  cluster.stopWhenProcessEnds(process.pid, root)
  const info: TestClusterInfo = { socketDir: join(root, 'run'), port: PORT, template: TEMPLATE_DATABASE }
  const stop = async () => {
    await cluster.stop().catch(() => undefined)
    cleanup()
  }
  try {
    const admin = new pg.Client({ connectionString: adminConnectionString(info) })
    await admin.connect()
    await admin.query(`create database ${TEMPLATE_DATABASE}`)
    await admin.end()
    const db = new Database({ connectionString: adminConnectionString(info, TEMPLATE_DATABASE), max: 1 })
    try {
      await migrate(db)
    } finally {
      await db.close()
    }
  } catch (err) {
    await stop()
    throw err
  }
  if (publish) process.env[TEST_CLUSTER_ENV] = JSON.stringify(info)
  return { info, postgres: cluster, stop }
}
