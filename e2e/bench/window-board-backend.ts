// For the window's memory benchmark (desktop/bench/shell_bench.sh): a local backend with one person
// and a board of 100 cards under the fixed names its page script signs in with, and the web app
// built against it into the folder given. Prints "ready" once both are there and keeps the backend
// up until its input closes.
// usage: tsx bench/window-board-backend.ts <web build folder>
import { FRAME_APPS, serviceKeyVariable } from '../fixtures/frame-apps.ts'
import { backendClientOf, serviceClientOf } from '../fixtures/frame.ts'
import { buildWebApp, loadBackendTesting } from '../fixtures/global-setup.ts'

// The names desktop/bench/board_memory_probe.js uses.
const EMAIL = 'memory-bench@tarmelo.local'
const PASSWORD = 'memory-bench-42'
const SLUG = 'memory-board'
const FLOW_ID = '00000000-0000-4000-8000-00000000b0a5'
const COLUMNS = 4
const CARDS_PER_COLUMN = 25

const outDir = process.argv[2]
if (!outDir) throw new Error('usage: window-board-backend.ts <web build folder>')

const app = FRAME_APPS.instant
const { startTestCluster, startTestBackend } = await loadBackendTesting()
const cluster = await startTestCluster()
const backend = await startTestBackend({
  mailerAutoconfirm: true,
  env: { PORT: String(app.backendPort), MAILER_AUTOCONFIRM: 'true' },
})
const stop = async () => {
  await backend.stop()
  await cluster.stop()
}
try {
  process.env[serviceKeyVariable('instant')] = backend.serviceKey
  const person = backendClientOf('instant')
  const signedUp = await person.auth.signUp({ email: EMAIL, password: PASSWORD })
  if (signedUp.error) throw signedUp.error
  const id = signedUp.data.user!.id
  const service = serviceClientOf('instant')
  const check = <T extends { error: unknown }>(result: T): T => {
    if (result.error) throw result.error
    return result
  }
  const workspace = check(
    await person
      .from('kb_workspaces')
      .insert({ name: 'Memory bench', slug: SLUG, is_personal: false, created_by: id })
      .select('id')
      .single(),
  ).data as { id: string }
  check(
    await service
      .from('kb_flows')
      .insert({ id: FLOW_ID, workspace_id: workspace.id, name: 'Launch plan', created_by: id }),
  )
  for (let c = 0; c < COLUMNS; c++) {
    const column = check(
      await service
        .from('kb_columns')
        .insert({ flow_id: FLOW_ID, name: `Stage ${c + 1}`, order_index: c })
        .select('id')
        .single(),
    ).data as { id: string }
    const cards = Array.from({ length: CARDS_PER_COLUMN }, (_, i) => ({
      column_id: column.id,
      title: `Card ${c + 1}.${i + 1}`,
      description: i % 3 === 0 ? 'A line of description' : null,
      priority: i % 5 === 0 ? null : (i % 4) + 1,
      order_index: i,
      created_by: id,
      owner_id: id,
    }))
    check(await service.from('kb_tasks').insert(cards))
  }
  await buildWebApp(outDir, backend.url)
  console.log('ready')
  process.stdin.resume()
  await new Promise((resolve) => process.stdin.once('end', resolve))
} finally {
  await stop()
}
