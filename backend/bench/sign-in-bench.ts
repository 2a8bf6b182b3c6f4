// Password sign-ins and what they do to everyone else: the latency of 8 clients reading their
// profile over REST with no sign-ins (the baseline), beside sign-ins offered at 50 a second (an
// open loop: they come on time whether or not the earlier ones are answered) and beside 32 clients
// signing in as fast as they can. The three take turns within the same run, so their ratios hold
// however busy the machine is meanwhile; beside each, what the server used: its event-loop delay
// (with one server process, which then runs in this process) and the CPU of its threads, of the
// database and of the machine. The server runs as BENCH_WORKERS processes on one port (default:
// the server's own, one unless TARMELO_WORKERS says more). The readers and the signers run in a
// child process each, so neither shares an event loop with a server or the other's work is timed as
// the server's.
import { availableParallelism, loadavg } from 'node:os'
import { fileURLToPath } from 'node:url'
import { createClient, type SupabaseClient, type SupabaseClientOptions } from '@supabase/supabase-js'
import ws from 'ws'
import { passwords } from '../src/auth/password-hashing'
import { startTestBackend, type TestBackend } from '../testing/index'
import {
  addTurn,
  compareInTurns,
  emptyRun,
  figures,
  ratio,
  row,
  runAtRate,
  runFor,
  SECONDS,
  SERVER_PROCESSES,
  type Run,
} from './load-figures'
import { exitWhenDone, LoadProcess } from './load-process'
import { usageRow, watchUsage } from './server-usage'

const SIGNING_IN = 32
const OTHERS = 8
const PASSWORD = 'bench-secret'
const OFFERED_PER_SECOND = 50

const SIDES = ['no sign-ins', `sign-ins offered at ${OFFERED_PER_SECOND}/s`, 'sign-ins at full rate'] as const
type Side = (typeof SIDES)[number]

interface LoadTarget {
  url: string
  publishableKey: string
  readerTokens: string[]
}

/** A turn of a load process: its clients' calls for `seconds`, in one of the ways it loads. */
interface Turn {
  load: 'reads' | 'offered sign-ins' | 'sign-ins at full rate'
  seconds: number
}

function client(target: LoadTarget, accessToken?: string): SupabaseClient {
  return createClient(target.url, target.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    global: accessToken ? { headers: { Authorization: `Bearer ${accessToken}` } } : {},
    realtime: {
      transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
    },
  })
}

function checked(call: () => PromiseLike<{ error: unknown }>): () => Promise<void> {
  return async () => {
    const { error } = await call()
    if (error) throw new Error(`request failed: ${JSON.stringify(error)}`)
  }
}

/** Password checks one hashing thread makes in a second: the yardstick of what one core does. */
async function compareRate(): Promise<number> {
  const hash = await passwords.hash(PASSWORD)
  await passwords.compare(PASSWORD, hash)
  const started = performance.now()
  let n = 0
  while (performance.now() - started < 2000) {
    await passwords.compare(PASSWORD, hash)
    n++
  }
  return n / ((performance.now() - started) / 1000)
}

/** The calls of a load process, by the way it loads. */
function loads(target: LoadTarget): (turn: Turn) => Promise<Run> {
  const readers = target.readerTokens.map((token) => {
    const reader = client(target, token)
    return checked(() => reader.from('kb_profiles').select('id, full_name').limit(1))
  })
  const signIn = (i: number) => {
    const signer = client(target)
    const email = `signer-${i}@example.test`
    return checked(() => signer.auth.signInWithPassword({ email, password: PASSWORD }))
  }
  const signers = Array.from({ length: SIGNING_IN }, (_, i) => signIn(i))
  // Offered sign-ins overlap when the server falls behind: each takes a client nobody is using.
  const idle = [...signers]
  let made = SIGNING_IN
  const offered = async () => {
    const call = idle.pop() ?? signIn(made++ % SIGNING_IN)
    try {
      await call()
    } finally {
      idle.push(call)
    }
  }
  return ({ load, seconds }) =>
    load === 'reads'
      ? runFor(seconds, readers)
      : load === 'sign-ins at full rate'
        ? runFor(seconds, signers)
        : runAtRate(seconds, OFFERED_PER_SECOND, offered)
}

async function compare(backend: TestBackend, target: LoadTarget): Promise<void> {
  console.log(
    `sign-in benchmark: ${SECONDS} s per figure in turns, ${SERVER_PROCESSES} server process(es), ${availableParallelism()} cores, load average ${loadavg()
      .map((l) => l.toFixed(1))
      .join(' ')}`,
  )
  console.log(`one hashing thread checks ${(await compareRate()).toFixed(1)} passwords/s (bcrypt cost 10)`)
  const script = fileURLToPath(import.meta.url)
  const readers = new LoadProcess<Turn>(script, [JSON.stringify(target)])
  const signers = new LoadProcess<Turn>(script, [JSON.stringify(target)])
  try {
    // Warm-up: connections, plans, schema cache and the hashing threads.
    await Promise.all([
      readers.run({ load: 'reads', seconds: 1 }),
      signers.run({ load: 'sign-ins at full rate', seconds: 1 }),
    ])
    const usage = watchUsage(SERVER_PROCESSES === 1)
    const databasePids = async () =>
      (
        await backend.sql<{ pid: number }>(
          'select pid from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid()',
        )
      ).map((r) => r.pid)
    const signIns = Object.fromEntries(SIDES.map((side) => [side, emptyRun()])) as Record<Side, Run>
    const reads = await compareInTurns(SIDES, async (side, seconds) => {
      usage.begin(side, backend.serverPids(), await databasePids())
      const [read, signed] = await Promise.all([
        readers.run({ load: 'reads', seconds }),
        side === 'no sign-ins'
          ? emptyRun()
          : signers.run({
              load: side === 'sign-ins at full rate' ? 'sign-ins at full rate' : 'offered sign-ins',
              seconds,
            }),
      ])
      usage.end()
      addTurn(signIns[side], signed)
      return read
    })
    const used = usage.report()
    for (const side of SIDES) {
      console.log(`${side}:`)
      if (side !== 'no sign-ins') console.log(row('  password sign-ins', SIGNING_IN, figures(signIns[side])))
      console.log(row('  profile reads', OTHERS, reads[side]))
      console.log(usageRow(used[side]!))
    }
    const alone = reads['no sign-ins']
    for (const side of SIDES.slice(1)) {
      const f = reads[side]
      console.log(
        `profile reads with ${side}: p50 ${(f.p50 / alone.p50).toFixed(2)}x, p99 ${(f.p99 / alone.p99).toFixed(2)}x, throughput ${ratio(f, alone)} of the baseline`,
      )
    }
  } finally {
    await Promise.all([readers.stop(), signers.stop()])
  }
}

async function main(): Promise<void> {
  // Offered sign-ins all come from one address and may pile up: its failure limit (which counts
  // attempts under way) must not refuse them.
  const backend = await startTestBackend({
    workers: SERVER_PROCESSES,
    env: { TARMELO_SIGN_IN_ADDRESS_FAILURES: '1000000' },
  })
  try {
    await Promise.all(
      Array.from({ length: SIGNING_IN }, (_, i) =>
        backend.createUser({ email: `signer-${i}@example.test`, password: PASSWORD }),
      ),
    )
    const readers = await Promise.all(
      Array.from({ length: OTHERS }, (_, i) =>
        backend.createUser({ email: `reader-${i}@example.test`, password: PASSWORD }),
      ),
    )
    const readerTokens = await Promise.all(
      readers.map(async (r) => (await r.client.auth.getSession()).data.session?.access_token ?? ''),
    )
    await compare(backend, { url: backend.url, publishableKey: backend.publishableKey, readerTokens })
  } finally {
    await backend.stop()
  }
}

/** A load process: runs each turn it is sent and answers its run, until it is done. */
function serveTurns(target: LoadTarget): void {
  const run = loads(target)
  process.on('message', (turn: Turn | 'done') => {
    if (turn === 'done') process.exit(0)
    run(turn).then(
      (r) => process.send!(r),
      (err: unknown) => {
        console.error(err)
        process.exit(1)
      },
    )
  })
}

const loadArgument = process.argv[2]
if (loadArgument) serveTurns(JSON.parse(loadArgument) as LoadTarget)
else exitWhenDone(main())
