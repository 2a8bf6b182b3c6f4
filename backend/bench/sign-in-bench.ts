// Password sign-ins and what they do to everyone else: the latency of profile reads over REST with
// no sign-ins (the baseline), beside sign-ins offered at 50 a second (an open loop: they come on
// time whether or not the earlier ones are answered) and beside 32 clients signing in as fast as
// they can. The reads come two ways: 8 clients reading as fast as the server answers (a saturated
// server, where any core the hashing takes is felt), and reads offered at 500 a second (a busy
// team's traffic, an open loop timed from when each was due). All take turns within the same run, so their ratios hold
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
import { exitWhenDone, LoadProcess, serveTurns } from './load-process'
import { databasePids, usageRow, watchUsage } from './server-usage'

const SIGNING_IN = 32
const OTHERS = 8
const PASSWORD = 'bench-secret'
const OFFERED_PER_SECOND = 50
const READS_PER_SECOND = 500

type Load = 'reads' | 'offered reads' | 'offered sign-ins' | 'sign-ins at full rate'

const SIGN_INS: { name: string; load: Load | null }[] = [
  { name: 'no sign-ins', load: null },
  { name: `sign-ins offered at ${OFFERED_PER_SECOND}/s`, load: 'offered sign-ins' },
  { name: 'sign-ins at full rate', load: 'sign-ins at full rate' },
]
const READS: { name: string; load: Load }[] = [
  { name: 'reads at full rate', load: 'reads' },
  { name: `reads offered at ${READS_PER_SECOND}/s`, load: 'offered reads' },
]
/** A way the server is loaded: one way of reading beside one way of signing in. */
interface Side {
  name: string
  reads: (typeof READS)[number]
  signIns: (typeof SIGN_INS)[number]
}
const SIDES: Side[] = READS.flatMap((reads) =>
  SIGN_INS.map((signIns) => ({ name: `${reads.name}, ${signIns.name}`, reads, signIns })),
)

interface LoadTarget {
  url: string
  publishableKey: string
  readerTokens: string[]
}

/** A turn of a load process: its clients' calls for `seconds`, in one of the ways it loads. */
interface Turn {
  load: Load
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
  const read = (i: number) => {
    const reader = client(target, target.readerTokens[i % target.readerTokens.length])
    return checked(() => reader.from('kb_profiles').select('id, full_name').limit(1))
  }
  const signIn = (i: number) => {
    const signer = client(target)
    const email = `signer-${i}@example.test`
    return checked(() => signer.auth.signInWithPassword({ email, password: PASSWORD }))
  }
  // Each load process reads or signs in: it makes only the clients its turns use.
  let readers: (() => Promise<void>)[] | undefined
  let signers: (() => Promise<void>)[] | undefined
  const readersOnce = () => (readers ??= target.readerTokens.map((_, i) => read(i)))
  const signersOnce = () => (signers ??= Array.from({ length: SIGNING_IN }, (_, i) => signIn(i)))
  let offeredReads: (() => Promise<void>) | undefined
  let offeredSignIns: (() => Promise<void>) | undefined
  return ({ load, seconds }) => {
    switch (load) {
      case 'reads':
        return runFor(seconds, readersOnce())
      case 'offered reads':
        return runAtRate(seconds, READS_PER_SECOND, (offeredReads ??= offeredFrom(readersOnce(), read)))
      case 'sign-ins at full rate':
        return runFor(seconds, signersOnce())
      case 'offered sign-ins':
        return runAtRate(seconds, OFFERED_PER_SECOND, (offeredSignIns ??= offeredFrom(signersOnce(), signIn)))
    }
  }
}

/**
 * One offered call: offered calls overlap when the server falls behind, so each takes a client
 * nobody is using, and makes another when all are busy.
 */
function offeredFrom(
  clients: (() => Promise<void>)[],
  make: (i: number) => () => Promise<void>,
): () => Promise<void> {
  const idle = [...clients]
  let made = clients.length
  return async () => {
    const call = idle.pop() ?? make(made++ % clients.length)
    try {
      await call()
    } finally {
      idle.push(call)
    }
  }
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
    const signIns = new Map(SIDES.map((s) => [s.name, emptyRun()]))
    const bySide = new Map(SIDES.map((s) => [s.name, s]))
    const reads = await compareInTurns(
      SIDES.map((s) => s.name),
      async (name, seconds) => {
        const s = bySide.get(name)!
        usage.begin(name, backend.serverPids(), await databasePids(backend))
        const [read, signed] = await Promise.all([
          readers.run({ load: s.reads.load, seconds }),
          s.signIns.load ? signers.run({ load: s.signIns.load, seconds }) : emptyRun(),
        ])
        usage.end()
        addTurn(signIns.get(name)!, signed)
        return read
      },
    )
    const used = usage.report()
    for (const s of SIDES) {
      console.log(`${s.name}:`)
      if (s.signIns.load) console.log(row('  password sign-ins', SIGNING_IN, figures(signIns.get(s.name)!)))
      console.log(row('  profile reads', OTHERS, reads[s.name]!))
      console.log(usageRow(used[s.name]!))
    }
    for (const s of SIDES.filter((side) => side.signIns.load)) {
      const f = reads[s.name]!
      const alone = reads[`${s.reads.name}, ${SIGN_INS[0]!.name}`]!
      console.log(
        `profile ${s.reads.name} with ${s.signIns.name}: p50 ${(f.p50 / alone.p50).toFixed(2)}x, p99 ${(f.p99 / alone.p99).toFixed(2)}x, throughput ${ratio(f, alone)} of the baseline`,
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

const loadArgument = process.argv[2]
if (loadArgument) serveTurns(loads(JSON.parse(loadArgument) as LoadTarget))
else exitWhenDone(main())
