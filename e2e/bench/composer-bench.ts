// Typing into the chat composer that already holds a 5,000-character draft, in Chromium against the
// built app and a local backend: per-keystroke latency (key press to the frame that shows it) and
// frame times while typing. A bare textarea with the same text on the same page is measured the
// same way beside it, so what the machine costs can be told from what the composer costs.
import type { Page } from '@playwright/test'
import { percentile, personContext, signIn, startBenchApp, runBench } from './bench-app.ts'

const APP_PORT = Number(process.env.BENCH_APP_PORT ?? 4390)
const KEYS = Number(process.env.BENCH_KEYS ?? 200)
const TURNS = Number(process.env.BENCH_TURNS ?? 3)
// A quick typist: ten keys a second.
const KEY_DELAY_MS = 100
const FRAME_MS = 1000 / 60
const PASSWORD = 'bench-password'

/** About 5,000 characters of what people write: lines with bold, mentions and links. */
function longDraft(): string {
  const line = 'Notes from the **launch** review with @bea: see https://example.com/plan and _the list_.\n'
  return line.repeat(Math.ceil(5000 / line.length)).slice(0, 5000)
}

interface Sample {
  keys: number[]
  /** The page's own work for one typed character: from the input event to the end of its handlers. */
  work: number[]
  frames: number[]
}

/** Types KEYS characters at the end of the text in `selector`, timing every key and every frame. */
async function typeInto(page: Page, selector: string): Promise<Sample> {
  const box = page.locator(selector)
  await box.focus()
  await box.press('End')
  await box.press('Control+End')
  await page.evaluate((sel) => {
    const target = document.querySelector(sel)!
    const state = {
      keys: [] as number[],
      work: [] as number[],
      frames: [] as number[],
      running: true,
      listening: new AbortController(),
    }
    const { signal } = state.listening
    ;(window as unknown as { bench: typeof state }).bench = state
    target.addEventListener(
      'keydown',
      (event) => {
        const pressed = event.timeStamp
        // The frame after the key: its callback runs before paint, the task after it once painted.
        requestAnimationFrame(() => setTimeout(() => state.keys.push(performance.now() - pressed), 0))
      },
      { signal },
    )
    // Around everything the page does for the input event: the app's handlers and re-render run
    // between the window's capturing and bubbling listeners.
    let inputAt = 0
    window.addEventListener('input', () => (inputAt = performance.now()), { capture: true, signal })
    window.addEventListener('input', () => state.work.push(performance.now() - inputAt), { signal })
    let last = performance.now()
    const frame = (at: number) => {
      state.frames.push(at - last)
      last = at
      if (state.running) requestAnimationFrame(frame)
    }
    requestAnimationFrame((at) => {
      last = at
      requestAnimationFrame(frame)
    })
  }, selector)
  const letters = 'the quick brown fox jumps over the lazy dog '
  await box.pressSequentially(Array.from({ length: KEYS }, (_, i) => letters[i % letters.length]).join(''), {
    delay: KEY_DELAY_MS,
    timeout: 0,
  })
  return page.evaluate(async () => {
    const state = (window as unknown as { bench: Sample & { running: boolean; listening: AbortController } })
      .bench
    await new Promise((resolve) => setTimeout(resolve, 200))
    state.running = false
    state.listening.abort()
    return { keys: state.keys, work: state.work, frames: state.frames }
  })
}

function figures(label: string, sample: Sample): string {
  const keys = [...sample.keys].sort((a, b) => a - b)
  const work = [...sample.work].sort((a, b) => a - b)
  const frames = [...sample.frames].sort((a, b) => a - b)
  const dropped = sample.frames.reduce((n, ms) => n + Math.max(0, Math.round(ms / FRAME_MS) - 1), 0)
  const f = (v: number) => v.toFixed(1).padStart(6)
  return (
    `${label.padEnd(16)} key→frame p50 ${f(percentile(keys, 50))} p95 ${f(percentile(keys, 95))} max ${f(keys.at(-1) ?? NaN)} ms` +
    ` | input work p50 ${f(percentile(work, 50))} p95 ${f(percentile(work, 95))} ms` +
    ` | frame p50 ${f(percentile(frames, 50))} p95 ${f(percentile(frames, 95))} max ${f(frames.at(-1) ?? NaN)} ms` +
    ` | dropped ${dropped} of ${sample.frames.length + dropped} frames`
  )
}

const merge = (samples: Sample[]): Sample => ({
  keys: samples.flatMap((s) => s.keys),
  work: samples.flatMap((s) => s.work),
  frames: samples.flatMap((s) => s.frames),
})

async function main(): Promise<void> {
  const app = await startBenchApp('composer', APP_PORT)
  const { backend } = app
  try {
    const email = 'bench-typist@example.test'
    const { user } = await backend.createUser({ email, password: PASSWORD, data: { full_name: 'Ada' } })
    const [ws] = await backend.sql<{ id: string }>(
      `insert into kb_workspaces (name, slug, created_by) values ('Bench', 'bench', $1) returning id`,
      [user.id],
    )
    const [channel] = await backend.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2) returning id`,
      [ws?.id, user.id],
    )
    // A channel with a screenful of history, as people have.
    await backend.sql(
      `insert into kb_messages (channel_id, user_id, content, created_at)
       select $1, $2, 'message ' || g || ' with **bold** text', now() - (60 - g) * interval '1 minute'
       from generate_series(1, 60) g`,
      [channel?.id, user.id],
    )
    const page = await (await personContext(app.browser)).newPage()
    await signIn(page, app.url, email, PASSWORD)
    await page.goto(`${app.url}/bench/channels/${channel?.id}`)
    const composer = '[data-slot="chat-input"] textarea'
    await page.locator('[data-slot="message-item"]').first().waitFor({ timeout: 60_000 })
    await page.evaluate(() => {
      const bare = document.createElement('textarea')
      bare.id = 'bench-bare'
      bare.rows = 2
      bare.style.cssText = 'position:fixed;top:0;left:0;width:600px;height:60px;z-index:100'
      document.body.append(bare)
    })

    console.log(
      `composer typing, ${KEYS} keys at ${1000 / KEY_DELAY_MS}/s into a ${longDraft().length}-character draft, ${TURNS} turns each, Chromium headless`,
    )
    const composerRuns: Sample[] = []
    const bareRuns: Sample[] = []
    // Turn about, so both see the same quiet and busy moments of a shared machine.
    for (let turn = 0; turn < TURNS; turn++) {
      await page.locator(composer).fill(longDraft())
      composerRuns.push(await typeInto(page, composer))
      await page.locator('#bench-bare').fill(longDraft())
      bareRuns.push(await typeInto(page, '#bench-bare'))
    }
    console.log(figures('composer', merge(composerRuns)))
    console.log(figures('bare textarea', merge(bareRuns)))
  } finally {
    await app.stop()
  }
}

runBench(main)
