import { randomBytes } from 'node:crypto'
import { mkdtempSync, rmSync } from 'node:fs'
import { dirname, join } from 'node:path'
import {
  createClient,
  type SupabaseClient,
  type SupabaseClientOptions,
  type User,
} from '@supabase/supabase-js'
import pg from 'pg'
import ws from 'ws'
import { insertUser } from '../src/auth/users'
import { FUNCTIONS_DIR, loadFunctions } from '../src/functions/registry'
import { loadConfig } from '../src/config'
import type { AppContext } from '../src/context'
import { Database } from '../src/db/database'
import { ephemeralKeys } from '../src/keys'
import { listMail, type StoredMail } from '../src/mail/outbox'
import { startServer } from '../src/server'
import { startServerProcesses } from '../src/workers/pool'
import {
  adminConnectionString,
  startTestCluster,
  TEST_CLUSTER_ENV,
  type TestCluster,
  type TestClusterInfo,
} from './cluster'

export { startTestCluster, type TestCluster, type TestClusterInfo } from './cluster'
export type { StoredMail } from '../src/mail/outbox'

export interface TestBackendOptions {
  /** Sign-up signs in at once instead of sending a confirmation (default false). */
  mailerAutoconfirm?: boolean
  /** Extra settings, read like the environment of `start` (SITE_URL, ADDITIONAL_REDIRECT_URLS, ...). */
  env?: Record<string, string>
  /** A cluster of the test's own instead of the run's. */
  cluster?: TestClusterInfo
  /**
   * Server processes sharing the port (default 1: the server runs inside the test's process and
   * `ctx` is its own; with more, `ctx` is the primary's and serves no requests).
   */
  workers?: number
}

export interface TestUserInput {
  email: string
  password: string
  data?: Record<string, unknown>
}

export interface SignedInUser {
  user: User
  client: SupabaseClient
}

export interface TestBackend {
  url: string
  publishableKey: string
  serviceKey: string
  ctx: AppContext
  /** Runs SQL as the database owner and answers the rows. */
  sql<R extends pg.QueryResultRow = Record<string, unknown>>(text: string, params?: unknown[]): Promise<R[]>
  /** A signed-out client with the publishable key. */
  client(options?: SupabaseClientOptions<'public'>): SupabaseClient
  /** A client with the service key (row rules do not apply). */
  serviceClient(): SupabaseClient
  /** Creates a confirmed account and answers a client signed in as it. */
  createUser(input: TestUserInput): Promise<SignedInUser>
  signUp(input: TestUserInput): Promise<SignedInUser>
  /** Messages sent to an address, newest first. */
  mailbox(email: string): Promise<StoredMail[]>
  /** The process ids of the server processes (the test's own with one). */
  serverPids(): number[]
  stop(): Promise<void>
}

const TEST_FUNCTIONS_DIR = join(import.meta.dirname, 'functions')

let ownCluster: Promise<TestCluster> | null = null

/** The run's cluster when a global set-up started one, else one for this process alone. */
async function clusterInfo(): Promise<TestClusterInfo> {
  const published = process.env[TEST_CLUSTER_ENV]
  if (published) return JSON.parse(published) as TestClusterInfo
  if (!ownCluster) {
    ownCluster = startTestCluster()
    const cluster = await ownCluster
    process.once('beforeExit', () => void cluster.stop())
  }
  return (await ownCluster).info
}

async function cloneTemplate(info: TestClusterInfo): Promise<string> {
  const name = `test_${randomBytes(6).toString('hex')}`
  const admin = new pg.Client({ connectionString: adminConnectionString(info) })
  await admin.connect()
  try {
    // Several workers clone at once; the template itself is never connected to while tests run.
    await admin.query(`create database ${name} template ${info.template} strategy file_copy`)
  } finally {
    await admin.end()
  }
  return name
}

async function dropDatabase(info: TestClusterInfo, name: string): Promise<void> {
  const admin = new pg.Client({ connectionString: adminConnectionString(info) })
  await admin.connect()
  try {
    await admin.query(`drop database if exists ${name} with (force)`)
  } finally {
    await admin.end()
  }
}

// Connections of each server process.
const POOL_SIZE = 10

const NODE_CLIENT_AUTH = {
  persistSession: false,
  autoRefreshToken: false,
  detectSessionInUrl: false,
} as const

/** A fresh backend on a free port over its own database cloned from the migrated template. */
export async function startTestBackend(options: TestBackendOptions = {}): Promise<TestBackend> {
  const info = options.cluster ?? (await clusterInfo())
  const database = await cloneTemplate(info)
  // Inside the cluster's folder, which goes with the cluster even when the run is killed.
  const dataDir = mkdtempSync(join(dirname(info.socketDir), 'backend-'))
  const config = {
    ...loadConfig({ HOST: '127.0.0.1', PORT: '0', TARMELO_DATA_DIR: dataDir, ...options.env }),
    mailerAutoconfirm: options.mailerAutoconfirm ?? false,
    databaseUrl: adminConnectionString(info, database),
    workers: options.workers ?? 1,
  }
  const db = new Database({ connectionString: config.databaseUrl, max: POOL_SIZE })
  const ctx: AppContext = { config, keys: ephemeralKeys(config.publishableKey), db, publicUrl: '' }
  // Test backends also serve the diagnostic functions, which never ship.
  const functionDirs = [FUNCTIONS_DIR, TEST_FUNCTIONS_DIR]
  const server =
    config.workers === 1
      ? await startServer(ctx, { functions: loadFunctions(functionDirs) })
      : await startServerProcesses({
          config,
          keys: ctx.keys,
          databaseUrl: config.databaseUrl,
          db,
          count: config.workers,
          poolSize: POOL_SIZE,
          functionDirs,
        })
  const url = server.url
  ctx.publicUrl = url
  const serverPids = () => ('pids' in server ? server.pids() : [process.pid])

  const client = (extra: SupabaseClientOptions<'public'> = {}): SupabaseClient =>
    createClient(url, ctx.keys.publishableKey, {
      ...extra,
      auth: { ...NODE_CLIENT_AUTH, ...extra.auth },
      realtime: {
        transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
        ...extra.realtime,
      },
    })

  const createUser = async ({ email, password, data }: TestUserInput): Promise<SignedInUser> => {
    await db.asOwner((c) =>
      insertUser(c, { email, password, userData: data, provider: 'email', confirmed: true }),
    )
    const signedIn = client()
    const { data: session, error } = await signedIn.auth.signInWithPassword({ email, password })
    if (error) throw error
    return { user: session.user, client: signedIn }
  }

  return {
    url,
    publishableKey: ctx.keys.publishableKey,
    serviceKey: ctx.keys.serviceKey,
    ctx,
    sql: async <R extends pg.QueryResultRow>(text: string, params?: unknown[]) =>
      (await db.query<R>(text, params)).rows,
    client,
    serviceClient: () =>
      createClient(url, ctx.keys.serviceKey, {
        auth: NODE_CLIENT_AUTH,
        realtime: {
          transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
        },
      }),
    createUser,
    signUp: createUser,
    mailbox: (email) => listMail(db, email),
    serverPids,
    stop: async () => {
      await server.close()
      await db.close()
      await dropDatabase(info, database)
      rmSync(dataDir, { recursive: true, force: true })
    },
  }
}
