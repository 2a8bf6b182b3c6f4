// Requests per second and latency of REST calls through the real client at 1, 8 and 32 concurrent
// clients: a page of notes with two embeds under row rules, and an insert that answers its row.
// The server runs in this process, the clients in a child process (so they do not share its event
// loop), over loopback; the database pool has 10 connections.
import { fork } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import { createClient, type SupabaseClient, type SupabaseClientOptions } from '@supabase/supabase-js'
import ws from 'ws'
import { seedRestFixture } from '../src/rest/fixture'
import { startTestBackend } from '../testing/index'
import { CONCURRENCY, measure, row, SECONDS } from './load-figures'

interface LoadTarget {
  url: string
  publishableKey: string
  accessToken: string
  workspaceId: string
}

/** The client side: Alice's signed-in client; each loop is one client waiting for its answer. */
async function runLoad(target: LoadTarget): Promise<void> {
  const alice: SupabaseClient = createClient(target.url, target.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    global: { headers: { Authorization: `Bearer ${target.accessToken}` } },
    realtime: {
      transport: ws as unknown as NonNullable<SupabaseClientOptions<'public'>['realtime']>['transport'],
    },
  })
  const select = () =>
    alice
      .from('rest_notes')
      .select(
        'id, title, priority, author:rest_profiles!author_id(username, full_name), rest_workspaces(name, slug)',
      )
      .eq('done', false)
      .order('id', { ascending: false })
      .limit(20)
  const insert = () =>
    alice
      .from('rest_notes')
      .insert({ workspace_id: target.workspaceId, title: 'bench note', tags: ['bench'] })
      .select()
      .single()

  console.log(`REST benchmark: ${SECONDS} s per figure, 2000 notes per workspace, two users under row rules`)
  for (const [name, call] of [
    ['select 20 rows with two embeds', select],
    ['insert returning its row', insert],
  ] as const) {
    const checked = () => async () => {
      const { error } = await call()
      if (error) throw new Error(`request failed: ${JSON.stringify(error)}`)
    }
    await measure(4, checked) // warm-up: plans, connections, schema cache
    for (const clients of CONCURRENCY) console.log(row(name, clients, await measure(clients, checked)))
  }
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  try {
    const fx = await seedRestFixture(backend, 2000)
    await backend.sql('analyze')
    const accessToken = (await fx.alice.client.auth.getSession()).data.session?.access_token ?? ''
    const target: LoadTarget = {
      url: backend.url,
      publishableKey: backend.publishableKey,
      accessToken,
      workspaceId: fx.aliceWorkspace,
    }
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
