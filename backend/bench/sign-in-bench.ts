// Password sign-ins per second while 32 clients sign in at once, and what that does to everyone
// else: the latency of 8 clients reading their profile over REST, first with no sign-ins (the
// baseline) and then beside the sign-ins, in the same run. The server runs as BENCH_WORKERS
// processes on one port (default: one per core, as `start` runs it; 1 serves from this process),
// the clients in a child process (so they do not share an event loop with a server), over loopback.
import { fork } from 'node:child_process'
import { availableParallelism, loadavg } from 'node:os'
import { fileURLToPath } from 'node:url'
import { createClient, type SupabaseClient, type SupabaseClientOptions } from '@supabase/supabase-js'
import ws from 'ws'
import { passwords } from '../src/auth/password-hashing'
import { startTestBackend } from '../testing/index'
import { measure, row, SECONDS, type Figures } from './load-figures'

const SIGNING_IN = 32
const OTHERS = 8
const PASSWORD = 'bench-secret'
const WORKERS = Number(process.env.BENCH_WORKERS ?? availableParallelism())

interface LoadTarget {
  url: string
  publishableKey: string
  otherTokens: string[]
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

async function runLoad(target: LoadTarget): Promise<void> {
  const others = (i: number) => {
    const reader = client(target, target.otherTokens[i])
    return checked(() => reader.from('kb_profiles').select('id, full_name').limit(1))
  }
  const signIn = (i: number) => {
    const signer = client(target)
    const email = `signer-${i}@example.test`
    return checked(() => signer.auth.signInWithPassword({ email, password: PASSWORD }))
  }

  console.log(
    `sign-in benchmark: ${SECONDS} s per figure, ${WORKERS} server process(es), ${availableParallelism()} cores, load average ${loadavg()
      .map((l) => l.toFixed(1))
      .join(' ')}`,
  )
  console.log(`one hashing thread checks ${(await compareRate()).toFixed(1)} passwords/s (bcrypt cost 10)`)
  await measure(OTHERS, others) // warm-up: connections, plans, schema cache
  const alone: Figures = await measure(OTHERS, others)
  console.log(row('profile reads, no sign-ins', OTHERS, alone))
  const [signIns, beside] = await Promise.all([measure(SIGNING_IN, signIn), measure(OTHERS, others)])
  console.log(row('password sign-ins', SIGNING_IN, signIns))
  console.log(row('profile reads beside the sign-ins', OTHERS, beside))
  console.log(
    `other requests beside sign-ins: p50 ${(beside.p50 / alone.p50).toFixed(2)}x, p99 ${(beside.p99 / alone.p99).toFixed(2)}x of the baseline`,
  )
}

async function main(): Promise<void> {
  const backend = await startTestBackend({ workers: WORKERS })
  try {
    await Promise.all(
      Array.from({ length: SIGNING_IN }, (_, i) =>
        backend.createUser({ email: `signer-${i}@example.test`, password: PASSWORD }),
      ),
    )
    const others = await Promise.all(
      Array.from({ length: OTHERS }, (_, i) =>
        backend.createUser({ email: `reader-${i}@example.test`, password: PASSWORD }),
      ),
    )
    const otherTokens = await Promise.all(
      others.map(async (o) => (await o.client.auth.getSession()).data.session?.access_token ?? ''),
    )
    const target: LoadTarget = { url: backend.url, publishableKey: backend.publishableKey, otherTokens }
    const load = fork(fileURLToPath(import.meta.url), [JSON.stringify(target)], {
      execArgv: ['--import', 'tsx'],
      stdio: 'inherit',
    })
    await new Promise<void>((resolve, reject) => {
      load.once('error', reject)
      load.once('exit', (code) =>
        code === 0 ? resolve() : reject(new Error(`load process exited with ${code}`)),
      )
    })
  } finally {
    await backend.stop()
  }
}

const loadArgument = process.argv[2]
const done = (err?: unknown) => {
  if (err) console.error(err)
  process.exit(err ? 1 : 0)
}
if (loadArgument) runLoad(JSON.parse(loadArgument) as LoadTarget).then(() => done(), done)
else main().then(() => done(), done)
