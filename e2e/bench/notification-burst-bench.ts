// A burst of notifications in Chromium, through the built app and the local backend: a person has
// the notifications page open (its list, the sidebar's count, the conversations' counts and the
// window badge's count all in use) when 100 rows for them are written in one statement. Counted:
// the realtime events the page receives (one per row, what refetching per event would cost in
// rounds of the four reads) and the reads of kb_notifications it sends until it has been quiet for
// two seconds, with the time until the page shows the burst.
// Run: npm run -w e2e bench:notification-burst (prints figures, asserts nothing); BENCH_ROWS and
// BENCH_ROUNDS set the rows per burst and the bursts.
import { performance } from 'node:perf_hooks'
import { freePort, personContext, signIn, startBenchApp } from './bench-app.ts'

const ROWS = Number(process.env.BENCH_ROWS ?? 100)
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5)
const QUIET_MS = 2000
const PASSWORD = 'bench-password'
const READS_PER_ROUND = 4

const app = await startBenchApp(
  'notification-burst',
  Number(process.env.BENCH_APP_PORT ?? (await freePort())),
)
try {
  const email = `burst${Date.now()}@example.com`
  const { user } = await app.backend.createUser({ email, password: PASSWORD })
  const [workspace] = await app.backend.sql<{ slug: string }>(
    `insert into kb_workspaces (name, slug, created_by) values ('Burst team', $1, $2) returning slug`,
    [`burst-${Date.now()}`, user.id],
  )
  const context = await personContext(app.browser)
  const page = await context.newPage()
  let reads = 0
  // The last read sent or event received: a burst is over once both have stopped.
  let lastActivity = performance.now()
  page.on('request', (request) => {
    if (!request.url().includes('/rest/v1/kb_notifications')) return
    reads += 1
    lastActivity = performance.now()
  })
  // The burst under way: its rows' events are told apart by their titles.
  let round = 0
  let events = 0
  page.on('websocket', (socket) =>
    socket.on('framereceived', ({ payload }) => {
      if (typeof payload !== 'string' || !payload.includes(`"title":"Burst ${round}-`)) return
      events += 1
      lastActivity = performance.now()
    }),
  )
  await signIn(page, app.url, email, PASSWORD)
  await page.goto(`${app.url}/${workspace!.slug}/notifications`)
  await page.getByRole('heading', { name: 'Notifications' }).waitFor({ timeout: 60_000 })
  const quiet = async () => {
    while (performance.now() - lastActivity < QUIET_MS) await new Promise((r) => setTimeout(r, 100))
  }
  await quiet()

  const results: { reads: number; events: number; shownMs: number }[] = []
  for (round = 1; round <= ROUNDS; round++) {
    reads = 0
    events = 0
    const started = performance.now()
    await app.backend.sql(
      `insert into kb_notifications (user_id, type, title, body)
       select $1, case when i % 2 = 0 then 'mention' else 'dm' end, 'Burst ' || $2 || '-' || i, 'row ' || i
       from generate_series(1, $3) i`,
      [user.id, round, ROWS],
    )
    await page
      .locator('[data-slot="notification-card"]', { hasText: `Burst ${round}-${ROWS}` })
      .waitFor({ timeout: 60_000 })
    const shownMs = performance.now() - started
    while (events < ROWS) await new Promise((r) => setTimeout(r, 100))
    await quiet()
    results.push({ reads, events, shownMs })
    console.log(
      `burst ${round}: ${events} realtime events, ${reads} reads of kb_notifications ` +
        `(${(reads / READS_PER_ROUND).toFixed(1)} refetch rounds; one per event would be ${events} rounds, ` +
        `${events * READS_PER_ROUND} reads), shown after ${shownMs.toFixed(0)} ms`,
    )
  }
  const sorted = (values: number[]) => [...values].sort((a, b) => a - b)
  const readsSorted = sorted(results.map((r) => r.reads))
  console.log(
    `${ROWS} rows at once, ${ROUNDS} bursts: refetch rounds median ${(readsSorted[Math.floor(ROUNDS / 2)]! / READS_PER_ROUND).toFixed(1)}, ` +
      `most ${(readsSorted.at(-1)! / READS_PER_ROUND).toFixed(1)}; shown after median ` +
      `${sorted(results.map((r) => r.shownMs))[Math.floor(ROUNDS / 2)]!.toFixed(0)} ms`,
  )
  await context.close()
} finally {
  await app.stop()
}
