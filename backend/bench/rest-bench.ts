// Requests per second and latency of REST calls through the real client, each beside the same
// requests byte for byte from a light HTTP client (what the server serves when the client costs
// little) and the same SQL sent straight over pg with the same per-request role set-up (raw), all
// taking turns:
// - a page of notes with two embeds under row rules, and an insert that answers its row, at 1, 8
//   and 32 clients;
// - workspaces with their members and channels at 8 clients, with 1x, 10x and 100x other
//   people's data around the reader, each also beside the 1x figure.
// The server runs as BENCH_WORKERS processes on one port (default: the server's own, one unless
// TARMELO_WORKERS says more; 1 serves from this process). The clients run in BENCH_LOAD_PROCESSES
// child processes (default: half the cores), client i in process i mod n, the REST and raw sides
// alike: one process's event loop cannot drive the real client fast enough to load the server, and
// none shares one with a server. Each server process has a pool of 10 connections; raw has as many
// in all, split over the load processes; both share them per user alike, and each client is a user
// of its own.
// Under each figure, the CPU time per request of the load processes, the server processes and the
// database backends (from /proc, Linux only): what a side's figure is made of, client or server.
import { Agent, request as httpRequest, type IncomingHttpHeaders, type IncomingMessage } from 'node:http'
import { availableParallelism, loadavg } from 'node:os'
import { fileURLToPath } from 'node:url'
import { createClient, type SupabaseClient, type SupabaseClientOptions } from '@supabase/supabase-js'
import type pg from 'pg'
import ws from 'ws'
import { Database } from '../src/db/database'
import { callerFromToken } from '../src/http/caller'
import type { Caller } from '../src/roles'
import { seedRestFixture } from '../src/rest/fixture'
import { startServer } from '../src/server'
import { startTestBackend, type SignedInUser, type TestBackend } from '../testing/index'
import {
  compareInTurns,
  CONCURRENCY,
  ratio,
  row,
  runFor,
  sideBySide,
  SECONDS,
  SERVER_PROCESSES,
  type Figures,
} from './load-figures'
import { exitWhenDone, LoadProcess, serveTurns } from './load-process'
import { databasePids, watchUsage } from './server-usage'
import { createWorkspaceReaders, growWorkspaceData } from './workspace-data'

const POOL_SIZE = 10
const LOAD_PROCESSES = Number(
  process.env.BENCH_LOAD_PROCESSES ?? Math.max(1, Math.floor(availableParallelism() / 2)),
)
const GROWTH = [1, 10, 100]
const GROWTH_CLIENTS = 8

const USERS = Math.max(...CONCURRENCY, 4)

type Who = 'writer' | 'reader'

interface Request {
  who: Who
  readOnly: boolean
  call(client: SupabaseClient, workspaceId: string): PromiseLike<{ error: unknown }>
}

const REQUESTS = {
  'select 20 notes with two embeds': {
    who: 'writer',
    readOnly: true,
    call: (client) =>
      client
        .from('rest_notes')
        .select(
          'id, title, priority, author:rest_profiles!author_id(username, full_name), rest_workspaces(name, slug)',
        )
        .eq('done', false)
        .order('id', { ascending: false })
        .limit(20),
  },
  'insert a note returning it': {
    who: 'writer',
    readOnly: false,
    call: (client, workspaceId) =>
      client
        .from('rest_notes')
        .insert({ workspace_id: workspaceId, title: 'bench note', tags: ['bench'] })
        .select()
        .single(),
  },
  'workspaces with members, channels': {
    who: 'reader',
    readOnly: true,
    call: (client) =>
      client
        .from('kb_workspaces')
        .select('id, name, slug, kb_workspace_members(role, user_id), kb_channels(id, name)')
        .order('name'),
  },
} satisfies Record<string, Request>

type RequestName = keyof typeof REQUESTS

interface Statement {
  text: string
  values: unknown[]
}

interface Target {
  url: string
  publishableKey: string
  databaseUrl: string
  workspaceId: string
  statementLimitMs: number
  callers: Record<Who, Caller[]>
}

type Side = 'rest' | 'light' | 'raw'

/** A request as the real client sent it over the wire. */
interface WireRequest {
  method: string
  path: string
  headers: IncomingHttpHeaders
  body: string | null
}

/** What the real client sends for a request, and the statements the server runs for it. */
interface Recorded {
  wire: WireRequest
  statements: Statement[]
}

/** One turn of one side for some of the clients, numbered as in the whole job. */
interface Turn extends Recorded {
  request: RequestName
  side: Side
  clients: number[]
  seconds: number
}

/** CPU time per request, in µs, of the load processes, the server processes and the database. */
interface CpuPerRequest {
  clients: number
  server: number
  database: number
}

interface JobResult {
  figures: Record<Side, Figures>
  cpu: Record<Side, CpuPerRequest>
}

/** Where the processes the bench reads its CPU figures from are. */
interface Processes {
  server(): number[]
  database(): Promise<number[]>
}

function signedInClient(target: Target, caller: Caller, fetch?: typeof globalThis.fetch): SupabaseClient {
  return createClient(target.url, target.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    global: { headers: { Authorization: `Bearer ${caller.token}` }, fetch },
    realtime: {
      transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
    },
  })
}

/** A load process: runs each turn it is sent for its clients and answers what they did. */
function serveTargetTurns(target: Target, poolSize: number): void {
  const db = new Database({ connectionString: target.databaseUrl, max: poolSize })
  const clients = {
    writer: target.callers.writer.map((caller) => signedInClient(target, caller)),
    reader: target.callers.reader.map((caller) => signedInClient(target, caller)),
  }
  const rest = (request: Request, i: number) => {
    const client = clients[request.who][i % USERS]!
    return async () => {
      const { error } = await request.call(client, target.workspaceId)
      if (error) throw new Error(`request failed: ${JSON.stringify(error)}`)
    }
  }
  // The real client's request with client i's token, over a keep-alive connection of its own.
  const url = new URL(target.url)
  const agents = new Map<number, Agent>()
  const light = (request: Request, i: number, wire: WireRequest) => {
    const caller = target.callers[request.who][i % USERS]!
    let agent = agents.get(i)
    if (!agent) {
      agent = new Agent({ keepAlive: true, maxSockets: 1 })
      agents.set(i, agent)
    }
    const options = {
      agent,
      host: url.hostname,
      port: url.port,
      method: wire.method,
      path: wire.path,
      headers: { ...wire.headers, host: url.host, authorization: `Bearer ${caller.token}` },
    }
    return () =>
      new Promise<void>((resolve, reject) => {
        const req = httpRequest(options, (res) => {
          res.resume()
          res.once('end', () =>
            (res.statusCode ?? 500) < 400 ? resolve() : reject(new Error(`answered ${res.statusCode}`)),
          )
        })
        req.once('error', reject)
        req.end(wire.body ?? undefined)
      })
  }
  // What the REST route asks of the database for a signed-in user, without HTTP and planning.
  const raw = (request: Request, i: number, statements: Statement[]) => {
    const caller = target.callers[request.who][i % USERS]!
    const options = {
      readOnly: request.readOnly,
      statementLimitMs: target.statementLimitMs,
      shareKey: `user:${caller.userId}`,
    }
    // A request of one statement goes in one round trip, as the server sends it.
    const [only] = statements
    if (only && statements.length === 1) return () => db.statementAsCaller(caller, only, options)
    return () =>
      db.asCaller(
        caller,
        async (client) => {
          for (const s of statements) await client.query(s.text, s.values)
        },
        options,
      )
  }
  serveTurns<Turn>(
    (turn) => {
      const request: Request = REQUESTS[turn.request]
      const calls = turn.clients.map((i) =>
        turn.side === 'rest'
          ? rest(request, i)
          : turn.side === 'light'
            ? light(request, i, turn.wire)
            : raw(request, i, turn.statements),
      )
      return runFor(turn.seconds, calls)
    },
    () => db.close(),
  )
}

/** The load processes: the raw pool is split over them, and client i runs in process i mod n. */
class Load {
  private readonly processes: LoadProcess<Turn>[]

  constructor(
    target: Target,
    count: number,
    private readonly pids: Processes,
  ) {
    const connections = POOL_SIZE * SERVER_PROCESSES
    this.processes = Array.from(
      { length: count },
      (_, i) =>
        new LoadProcess<Turn>(fileURLToPath(import.meta.url), [
          JSON.stringify(target),
          String(Math.max(1, Math.floor(connections / count) + (i < connections % count ? 1 : 0))),
        ]),
    )
  }

  /**
   * The sides in turns at `clients` wide, after a turn at 4 that warms plans and connections, with
   * what each used per request where it ran.
   */
  async compare(request: RequestName, clients: number, recorded: Recorded): Promise<JobResult> {
    const load = watchUsage(false)
    const used = watchUsage(false)
    const turn = async (side: Side, seconds: number, width: number, watched = false) => {
      const shares = this.processes.map((_, p) =>
        Array.from({ length: width }, (_, i) => i).filter((i) => i % this.processes.length === p),
      )
      if (watched) {
        load.begin(
          side,
          this.processes.map((p) => p.pid),
          [],
        )
        used.begin(side, this.pids.server(), await this.pids.database())
      }
      const runs = await Promise.all(
        this.processes.flatMap((proc, p) =>
          shares[p]!.length > 0
            ? [proc.run({ ...recorded, request, side, clients: shares[p]!, seconds })]
            : [],
        ),
      )
      if (watched) {
        load.end()
        used.end()
      }
      return sideBySide(runs)
    }
    const sides = ['rest', 'light', 'raw'] as const
    await compareInTurns(sides, (side, seconds) => turn(side, seconds, 4))
    const figures = await compareInTurns(sides, (side, seconds) => turn(side, seconds, clients, true))
    const loadUsage = load.report()
    const serverUsage = used.report()
    // Cores busy over requests answered per second: CPU seconds per request.
    const perRequest = (cores: number, side: Side) => (cores / figures[side].perSecond) * 1e6
    const cpu = Object.fromEntries(
      sides.map((side) => {
        const l = loadUsage[side]!
        const u = serverUsage[side]!
        return [
          side,
          {
            clients: perRequest(l.mainThreads + l.otherThreads, side),
            // For raw, what the server processes use while idle (with one, the bench's own work).
            server: perRequest(u.mainThreads + u.otherThreads, side),
            database: perRequest(u.database, side),
          },
        ]
      }),
    ) as Record<Side, CpuPerRequest>
    return { figures, cpu }
  }

  async stop(): Promise<void> {
    await Promise.all(this.processes.map((p) => p.stop()))
  }
}

/**
 * What the real client sends for one request, and the statements the server sends for it inside
 * its caller's transaction, recorded by a server in this process on the backend's database (the
 * backend's own may run in others). `send` gets the server's address and a fetch that notes the
 * body the client sends.
 */
async function record(
  backend: TestBackend,
  send: (url: string, fetch: typeof globalThis.fetch) => PromiseLike<unknown>,
): Promise<Recorded> {
  const { db } = backend.ctx
  const noChanges = { start: () => Promise.resolve(), close: () => Promise.resolve() }
  const recorder = await startServer({ ...backend.ctx, publicUrl: '' }, { changes: noChanges, upkeep: false })
  let wire: WireRequest | null = null
  let body: string | null = null
  recorder.httpServer.prependListener('request', (req: IncomingMessage) => {
    wire = { method: req.method ?? 'GET', path: req.url ?? '/', headers: req.headers, body: null }
  })
  const noting: typeof globalThis.fetch = (input, init) => {
    if (typeof init?.body === 'string') body = init.body
    return fetch(input, init)
  }
  const asCaller = db.asCaller.bind(db)
  const seen: Statement[] = []
  const recording = (client: pg.PoolClient): pg.PoolClient =>
    new Proxy(client, {
      get(target, key, receiver) {
        if (key !== 'query') return Reflect.get(target, key, receiver) as unknown
        return (text: string, values: unknown[] = []) => {
          seen.push({ text, values })
          return target.query(text, values)
        }
      },
    })
  const statementAsCaller = db.statementAsCaller.bind(db)
  db.asCaller = (caller, fn, options) => asCaller(caller, (client) => fn(recording(client)), options)
  db.statementAsCaller = (caller, statement, options) => {
    seen.push(statement)
    return statementAsCaller(caller, statement, options)
  }
  try {
    await send(recorder.url, noting)
  } finally {
    db.asCaller = asCaller
    db.statementAsCaller = statementAsCaller
    await recorder.close()
  }
  const sent = wire as WireRequest | null
  if (!sent) throw new Error('the client sent nothing')
  return { wire: { ...sent, body }, statements: seen }
}

const load = () =>
  loadavg()
    .map((l) => l.toFixed(1))
    .join(' ')

/** Users of Alice's workspace who read and write its notes. */
async function createNoteWriters(backend: TestBackend, workspaceId: string): Promise<SignedInUser[]> {
  const writers = await Promise.all(
    Array.from({ length: USERS }, (_, i) =>
      backend.createUser({ email: `writer-${i}@bench.test`, password: 'writer-password-1' }),
    ),
  )
  await backend.sql(
    `insert into rest_profiles (id, username) select id, 'writer-' || n from unnest($1::uuid[]) with ordinality as w (id, n)`,
    [writers.map((w) => w.user.id)],
  )
  await backend.sql(`insert into rest_members (workspace_id, user_id) select $1, unnest($2::uuid[])`, [
    workspaceId,
    writers.map((w) => w.user.id),
  ])
  return writers
}

async function callersOf(backend: TestBackend, users: SignedInUser[]): Promise<Caller[]> {
  return Promise.all(
    users.map(async ({ client }) => {
      const token = (await client.auth.getSession()).data.session?.access_token ?? ''
      return callerFromToken(token, backend.ctx)
    }),
  )
}

async function main(): Promise<void> {
  const backend = await startTestBackend({ workers: SERVER_PROCESSES })
  let loader: Load | null = null
  try {
    const fx = await seedRestFixture(backend, 2000)
    const users = {
      writer: await createNoteWriters(backend, fx.aliceWorkspace),
      reader: await createWorkspaceReaders(backend, USERS),
    }
    await growWorkspaceData(backend, users.reader, 1)
    const target: Target = {
      url: backend.url,
      publishableKey: backend.publishableKey,
      databaseUrl: backend.ctx.config.databaseUrl ?? '',
      workspaceId: fx.aliceWorkspace,
      statementLimitMs: backend.ctx.config.restStatementTimeoutMs,
      callers: {
        writer: await callersOf(backend, users.writer),
        reader: await callersOf(backend, users.reader),
      },
    }
    const recordOf = (name: RequestName) => {
      const request: Request = REQUESTS[name]
      const caller = target.callers[request.who][0]!
      return record(backend, (url, fetch) =>
        request.call(signedInClient({ ...target, url }, caller, fetch), fx.aliceWorkspace),
      )
    }
    loader = new Load(target, LOAD_PROCESSES, {
      server: () => backend.serverPids(),
      database: () => databasePids(backend),
    })
    const cpuText = ({ clients, server, database }: CpuPerRequest) =>
      `clients ${clients.toFixed(0)}, server ${server.toFixed(0)}, database ${database.toFixed(0)}`
    const print = (name: string, clients: number, { figures, cpu }: JobResult, extra = '') => {
      const { rest, light, raw } = figures
      console.log(`${row(`${name}, REST`, clients, rest)}  ${ratio(rest, raw)} of raw${extra}`)
      console.log(`${row(`${name}, REST, light client`, clients, light)}  ${ratio(light, raw)} of raw`)
      console.log(row(`${name}, raw`, clients, raw))
      console.log(
        `  CPU µs per request: REST ${cpuText(cpu.rest)}; light client ${cpuText(cpu.light)}; raw ${cpuText(cpu.raw)}`,
      )
    }

    console.log(
      `REST (${SERVER_PROCESSES} server process${SERVER_PROCESSES === 1 ? '' : 'es'}) beside raw pg, ${SECONDS} s per figure in turns, clients in ${LOAD_PROCESSES} load process${LOAD_PROCESSES === 1 ? '' : 'es'}; ${availableParallelism()} cores, load average ${load()}`,
    )
    for (const name of ['select 20 notes with two embeds', 'insert a note returning it'] as const) {
      const recorded = await recordOf(name)
      for (const clients of CONCURRENCY) {
        print(name, clients, await loader.compare(name, clients, recorded))
      }
    }

    const name = 'workspaces with members, channels'
    let first: JobResult | null = null
    for (const scale of GROWTH) {
      await growWorkspaceData(backend, users.reader, scale)
      const recorded = await recordOf(name)
      const result = await loader.compare(name, GROWTH_CLIENTS, recorded)
      first ??= result
      print(
        `${name} ${scale}x`,
        GROWTH_CLIENTS,
        result,
        `, ${ratio(result.figures.rest, first.figures.rest)} of 1x`,
      )
    }
    console.log(`load average ${load()}`)
  } finally {
    await loader?.stop()
    await backend.stop()
  }
}

const [, , targetArgument, poolSize] = process.argv
if (targetArgument) serveTargetTurns(JSON.parse(targetArgument) as Target, Number(poolSize))
else exitWhenDone(main())
