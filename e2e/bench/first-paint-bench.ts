// How long a signed-out start takes to show the sign-in form in Chromium, beside a bare HTML form
// served by the same server: navigation to the first frame that holds the form, interleaved runs in
// fresh contexts (empty cache, empty storage), at normal speed and with the CPU slowed down four
// times. Serves web/dist as built. Run: npm run -w web build && npm run -w e2e bench:first-paint
// (prints figures, asserts nothing).
import { existsSync } from 'node:fs'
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

// The least a sign-in page can be: the same fields, no script.
const BARE_FORM = `<!doctype html>
<html lang="en">
  <head>
    <meta charset="UTF-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1.0" />
    <title>Tarmelo</title>
  </head>
  <body>
    <h1>Tarmelo</h1>
    <form>
      <label>Email <input type="email" name="email" /></label>
      <label>Password <input type="password" name="password" /></label>
      <button type="submit">Sign In</button>
    </form>
  </body>
</html>
`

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
  const server = await preview({
    root: webRoot,
    configFile: path.join(webRoot, 'vite.config.ts'),
    logLevel: 'warn',
    plugins: [bareFormPage()],
    preview: { host: '127.0.0.1', port: PORT, strictPort: true },
  })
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
      // One run of each first, unmeasured: the server's first answers and the browser's warm-up.
      await formShownAfter(browser, `${BASE}/`, rate)
      await formShownAfter(browser, `${BASE}${BARE_PAGE}`, rate)
      const app: number[] = []
      const bare: number[] = []
      for (let run = 0; run < RUNS; run++) {
        app.push(await formShownAfter(browser, `${BASE}/`, rate))
        bare.push(await formShownAfter(browser, `${BASE}${BARE_PAGE}`, rate))
      }
      const ratio = median(app) / median(bare)
      console.log(
        `  CPU ${rate}x: app ${ms(median(app))}  bare page ${ms(median(bare))}  ratio ${ratio.toFixed(2)}x (aim 2.5x)`,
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
    await server.close()
  }
}

await main()
