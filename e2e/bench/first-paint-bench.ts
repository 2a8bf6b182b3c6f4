// How long a signed-out start takes to show the sign-in form in Chromium, beside a bare HTML form
// served by the same server: navigation to the first frame that holds the form, interleaved runs in
// fresh contexts (empty cache, empty storage), at normal speed and with the CPU slowed down four
// times. Serves web/dist as built. Run: npm run -w web build && npm run -w e2e bench:first-paint
// (prints figures, asserts nothing). BENCH_BASELINE_DIST=<another build's dist> adds that build,
// served on the next port, to the same interleaved runs.
import { existsSync, readFileSync } from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { chromium, type Browser } from '@playwright/test'
import { preview, type Plugin } from 'vite'
import { webRoot } from '../fixtures/global-setup.ts'

const RUNS = Number(process.env.BENCH_RUNS ?? 15)
const PORT = Number(process.env.E2E_APP_PORT ?? 4173)
const BASE = `http://127.0.0.1:${PORT}`
const CPU_RATES = [1, 4]
const FORM = 'form input[type="password"]'
const BARE_PAGE = '/bench-bare-form.html'
const BASELINE_DIST = process.env.BENCH_BASELINE_DIST
const BASELINE = `http://127.0.0.1:${PORT + 1}`

// The least a sign-in page can be: the same fields, no script; the window's bench shows it too.
const BARE_FORM = readFileSync(
  path.resolve(webRoot, '..', 'desktop', 'bench', 'bare-form', 'index.html'),
  'utf8',
)

function bareFormPage(): Plugin {
  return {
    name: 'bench-bare-form',
    configurePreviewServer(server) {
      server.middlewares.use(BARE_PAGE, (_request, response) => {
        response.setHeader('Content-Type', 'text/html; charset=utf-8')
        response.end(BARE_FORM)
      })
    },
  }
}

// Given as text so the runner's compiler adds no helpers the page lacks. A frame callback runs just
// before that frame is painted, so the first one that finds the form is the frame that shows it.
const WATCH_FOR_FORM = `(() => {
  const look = () => {
    if (document.querySelector(${JSON.stringify(FORM)})) window.__formShownAt = performance.now()
    else requestAnimationFrame(look)
  }
  requestAnimationFrame(look)
})()`

/** Milliseconds from the start of navigation to the first frame showing the form. */
async function formShownAfter(browser: Browser, url: string, cpuRate: number): Promise<number> {
  const context = await browser.newContext()
  try {
    const page = await context.newPage()
    const cdp = await context.newCDPSession(page)
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate })
    await page.addInitScript(WATCH_FOR_FORM)
    await page.goto(url, { waitUntil: 'commit' })
    const shown = await page.waitForFunction(
      () => (window as unknown as { __formShownAt?: number }).__formShownAt,
      undefined,
      { timeout: 60_000 },
    )
    return (await shown.jsonValue()) as number
  } finally {
    await context.close()
  }
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b)
  const mid = Math.floor(sorted.length / 2)
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2
}
const ms = (value: number) => `${value.toFixed(0)} ms`.padStart(8)

async function main() {
  if (!existsSync(path.join(webRoot, 'dist', 'index.html'))) {
    console.error('No build found: run `npm run -w web build` first.')
    process.exit(1)
  }
  const serve = (port: number, outDir?: string) =>
    preview({
      root: webRoot,
      configFile: path.join(webRoot, 'vite.config.ts'),
      logLevel: 'warn',
      plugins: [bareFormPage()],
      build: outDir ? { outDir } : {},
      preview: { host: '127.0.0.1', port, strictPort: true },
    })
  const servers = [await serve(PORT)]
  if (BASELINE_DIST) servers.push(await serve(PORT + 1, path.resolve(BASELINE_DIST)))
  const pages: Record<string, string> = {
    app: `${BASE}/`,
    ...(BASELINE_DIST ? { baseline: `${BASELINE}/` } : {}),
    'bare page': `${BASE}${BARE_PAGE}`,
  }
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu'],
  })
  try {
    console.log(`sign-in form shown after navigation, median of ${RUNS} interleaved runs`)
    console.log(
      `load average at start: ${os
        .loadavg()
        .map((n) => n.toFixed(1))
        .join(' ')}`,
    )
    for (const rate of CPU_RATES) {
      const times: Record<string, number[]> = Object.fromEntries(Object.keys(pages).map((name) => [name, []]))
      // One run of each first, unmeasured: the server's first answers and the browser's warm-up.
      for (const url of Object.values(pages)) await formShownAfter(browser, url, rate)
      for (let run = 0; run < RUNS; run++)
        for (const [name, url] of Object.entries(pages))
          times[name]!.push(await formShownAfter(browser, url, rate))
      const bare = median(times['bare page']!)
      const figures = Object.entries(times).map(([name, values]) => `${name} ${ms(median(values))}`)
      const ratios = Object.keys(times)
        .filter((name) => name !== 'bare page')
        .map((name) => `${name} ${(median(times[name]!) / bare).toFixed(2)}x`)
      console.log(
        `  CPU ${rate}x: ${figures.join('  ')}  ratio to the bare page: ${ratios.join(', ')} (aim 2.5x)`,
      )
    }
    console.log(
      `load average at end: ${os
        .loadavg()
        .map((n) => n.toFixed(1))
        .join(' ')}`,
    )
  } finally {
    await browser.close()
    for (const server of servers) await server.close()
  }
}

await main()
