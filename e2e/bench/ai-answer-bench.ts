// A streamed consultant answer of about 8,000 characters, offline, in Chromium against the built app
// and a local backend: time from sending to the first painted piece of the answer, how often the
// answer's markdown was drawn against how many pieces arrived, and frame times while it streams.
// Then column suggestions for an empty board, asked from the page as the set-up screen asks.
import { LOCAL_PUBLISHABLE_KEY } from '@tarmelo/local-backend'
import { percentile, personContext, signIn, startBenchApp } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4393)
const TURNS = Number(process.env.BENCH_TURNS ?? 3)
const COLUMN_ASKS = 20
// A slower processor, as Chromium emulates one: the cost of drawing shows through a busy machine's noise.
const CPU_SLOWDOWN = Number(process.env.BENCH_CPU_SLOWDOWN ?? 1)
const PASSWORD = 'bench-password'

interface Turn {
  firstPaintMs: number
  answerChars: number
  pieces: number
  draws: number
  frames: number[]
}

const f = (v: number) => v.toFixed(1).padStart(6)

async function main(): Promise<void> {
  const app = await startBenchApp('ai-answer', APP_PORT)
  const { backend } = app
  try {
    const email = 'bench-consultant@example.test'
    const { user } = await backend.createUser({ email, password: PASSWORD, data: { full_name: 'Ada' } })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [user.id],
    )
    const [flow] = await backend.sql<{ id: string }>(
      `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Launch plan', $2) returning id`,
      [ws?.id, user.id],
    )
    const [column] = await backend.sql<{ id: string }>(
      `insert into kb_columns (flow_id, name, order_index) values ($1, 'Doing', 0) returning id`,
      [flow?.id],
    )
    // Late, unassigned tasks: each is listed as overdue and as unassigned, about 8,000 characters in all.
    await backend.sql(
      `insert into kb_tasks (column_id, title, due_date, priority, created_by, owner_id)
       select $1, 'Prepare the launch checklist item ' || g, now() - g * interval '1 day', 1 + g % 4, $2, $2
       from generate_series(1, 42) g`,
      [column?.id, user.id],
    )
    await backend.sql('delete from kb_task_assignees where user_id = $1', [user.id])

    const page = await (await personContext(app.browser)).newPage()
    await signIn(page, app.url, email, PASSWORD)
    if (CPU_SLOWDOWN > 1) {
      const cdp = await page.context().newCDPSession(page)
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN })
    }
    console.log(
      `AI consultant answer, offline, ${TURNS} turns, Chromium headless, processor ${CPU_SLOWDOWN}x slower`,
    )
    const turns: Turn[] = []
    for (let turn = 0; turn < TURNS; turn++) {
      const [conversation] = await backend.sql<{ id: string }>(
        `insert into kb_ai_conversations (user_id, flow_id) values ($1, $2) returning id`,
        [user.id, flow?.id],
      )
      await page.goto(`${app.url}/bench/flow/${flow?.id}/consultant?conversationId=${conversation?.id}`)
      const input = page.locator('[data-slot="ai-consultant-panel"] textarea')
      await input.waitFor({ timeout: 60_000 })
      await input.fill('What tasks are overdue?')
      await page.evaluate(() => {
        const state = { sentAt: 0, firstPaint: 0, draws: 0, frames: [] as number[], running: true }
        ;(window as unknown as { bench: typeof state }).bench = state
        // Each commit of the answer's markdown is one burst of mutations under it.
        const drawn = new MutationObserver(() => {
          state.draws += 1
          if (!state.firstPaint)
            requestAnimationFrame(() => setTimeout(() => (state.firstPaint = performance.now()), 0))
        })
        const watch = new MutationObserver(() => {
          const answer = document.querySelector('[data-slot="ai-answer"]')
          if (!answer) return
          watch.disconnect()
          drawn.observe(answer, { childList: true, subtree: true, characterData: true })
        })
        watch.observe(document.body, { childList: true, subtree: true })
        document.addEventListener('keydown', () => (state.sentAt ||= performance.now()), { capture: true })
        let last = performance.now()
        const frame = (at: number) => {
          state.frames.push(at - last)
          last = at
          if (state.running) requestAnimationFrame(frame)
        }
        requestAnimationFrame(frame)
      })
      const pieces = page.waitForResponse((r) => r.url().includes('kb_ai_consultant')).then((r) => r.text())
      await input.press('Enter')
      const body = await pieces
      await page.locator('[data-slot="ai-answer"] h3').first().waitFor()
      await page.waitForFunction(() =>
        document.querySelector('[data-slot="ai-answer"]')?.textContent?.includes('Who holds what'),
      )
      const measured = await page.evaluate(async () => {
        const state = (
          window as unknown as {
            bench: { sentAt: number; firstPaint: number; draws: number; frames: number[]; running: boolean }
          }
        ).bench
        await new Promise((resolve) => setTimeout(resolve, 200))
        state.running = false
        return {
          firstPaintMs: state.firstPaint - state.sentAt,
          draws: state.draws,
          frames: state.frames,
          answerChars: document.querySelector('[data-slot="ai-answer"]')?.textContent?.length ?? 0,
        }
      })
      turns.push({ ...measured, pieces: body.split('"type":"text-delta"').length - 1 })
    }
    for (const [i, t] of turns.entries()) {
      const frames = [...t.frames].sort((a, b) => a - b)
      console.log(
        `turn ${i + 1}: ${t.answerChars} characters in ${t.pieces} pieces, first piece painted ${f(t.firstPaintMs)} ms after sending,` +
          ` markdown drawn ${t.draws} times | frame p50 ${f(percentile(frames, 50))} p95 ${f(percentile(frames, 95))} max ${f(frames.at(-1) ?? NaN)} ms`,
      )
    }

    const timings = await page.evaluate(
      async ({ url, key, asks }) => {
        const stored = Object.keys(localStorage).find((k) => k.endsWith('-auth-token'))!
        const token = (JSON.parse(localStorage.getItem(stored)!) as { access_token: string }).access_token
        const times: number[] = []
        for (let i = 0; i < asks; i++) {
          const start = performance.now()
          const res = await fetch(`${url}/functions/v1/kb_generate_flow_columns`, {
            method: 'POST',
            headers: { apikey: key, Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
            body: JSON.stringify({
              description: 'Requests come in, we triage, build, review and ship them',
              flowName: 'Bench',
            }),
          })
          await res.json()
          times.push(performance.now() - start)
        }
        return times.sort((a, b) => a - b)
      },
      { url: backend.url, key: LOCAL_PUBLISHABLE_KEY, asks: COLUMN_ASKS },
    )
    console.log(
      `column suggestions, offline, ${COLUMN_ASKS} asks from the page: p50 ${f(percentile(timings, 50))} p95 ${f(percentile(timings, 95))} max ${f(timings.at(-1) ?? NaN)} ms`,
    )
  } finally {
    await app.stop()
  }
}

await main()
