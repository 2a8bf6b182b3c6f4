// How long a signed-out start takes to show the sign-in form in Chromium, beside a minimal React
// page with the same form and a bare HTML form: navigation to the first frame that holds a form
// (for the app, its prerendered screen) and to the first frame that holds the live form (the app's
// own, once it has taken the prerendered one over; the baselines' only one). Interleaved runs in
// fresh contexts (empty cache, empty storage), at normal speed and with the CPU slowed down four
// times. Serves web/dist as built and builds the React page. Run: npm run -w web build && npm run
// -w e2e bench:first-paint (prints figures, asserts nothing). BENCH_BASELINE_DIST=<another build's
// dist> adds that build, served on its own port, to the same interleaved runs.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { chromium, type Browser } from '@playwright/test'
import { build, preview, type Plugin } from 'vite'
import { webRoot } from '../fixtures/global-setup.ts'

const RUNS = Number(process.env.BENCH_RUNS ?? 15)
const PORT = Number(process.env.E2E_APP_PORT ?? 4173)
const CPU_RATES = [1, 4]
const BARE_PAGE = '/bench-bare-form.html'
const BASELINE_DIST = process.env.BENCH_BASELINE_DIST
const BENCH_PAGES = path.resolve(webRoot, '..', 'desktop', 'bench')
const REACT_PAGE = 'minimal React page'
const AIM = 1.5

// The least a sign-in page can be: the same fields, no script; the window's bench shows it too.
const BARE_FORM = readFileSync(path.join(BENCH_PAGES, 'bare-form', 'index.html'), 'utf8')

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
// before that frame is painted, so the first one that finds a form is the frame that shows it. The
// app's prerendered screen is marked; a password field outside it belongs to a live form.
const WATCH_FOR_FORM = `(() => {
  const times = (window.__formTimes = {})
  const look = () => {
    const fields = [...document.querySelectorAll('form input[type="password"]')]
    if (fields.length && times.shown === undefined) times.shown = performance.now()
    if (fields.some((field) => !field.closest('[data-static-sign-in]'))) times.live = performance.now()
    else requestAnimationFrame(look)
  }
  requestAnimationFrame(look)
})()`

interface FormTimes {
  /** Milliseconds from the start of navigation to the first frame showing a form. */
  shown: number
  /** ... to the first frame showing the live form. */
  live: number
}

async function formTimes(browser: Browser, url: string, cpuRate: number): Promise<FormTimes> {
  const context = await browser.newContext()
  try {
    const page = await context.newPage()
    const cdp = await context.newCDPSession(page)
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate })
    await page.addInitScript(WATCH_FOR_FORM)
    await page.goto(url, { waitUntil: 'commit' })
    const times = await page.waitForFunction(
      () => {
        const found = (window as unknown as { __formTimes?: Partial<FormTimes> }).__formTimes
        return found?.live !== undefined && found
      },
      undefined,
      { timeout: 60_000 },
    )
    return (await times.jsonValue()) as FormTimes
  } finally {
    await context.close()
  }
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b)
  const mid = Math.floor(sorted.length / 2)
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2
}
const ms = (value: number) => `${value.toFixed(0)} ms`
const loadAverage = () =>
  os
    .loadavg()
    .map((n) => n.toFixed(1))
    .join(' ')

/** Builds the minimal React page into a folder of its own. */
async function buildReactPage(outDir: string): Promise<void> {
  await build({
    configFile: false,
    root: path.join(BENCH_PAGES, 'react-form'),
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true },
  })
}

async function main() {
  if (!existsSync(path.join(webRoot, 'dist', 'index.html'))) {
    console.error('No build found: run `npm run -w web build` first.')
    process.exit(1)
  }
  const reactDist = mkdtempSync(path.join(os.tmpdir(), 'tarmelo-bench-react-form-'))
  await buildReactPage(reactDist)
  const serve = (port: number, outDir?: string, root = webRoot) =>
    preview({
      root,
      configFile: root === webRoot ? path.join(webRoot, 'vite.config.ts') : false,
      logLevel: 'warn',
      plugins: [bareFormPage()],
      build: outDir ? { outDir } : {},
      preview: { host: '127.0.0.1', port, strictPort: true },
    })
  const address = (port: number) => `http://127.0.0.1:${port}`
  const servers = [await serve(PORT), await serve(PORT + 2, reactDist, path.join(BENCH_PAGES, 'react-form'))]
  if (BASELINE_DIST) servers.push(await serve(PORT + 1, path.resolve(BASELINE_DIST)))
  const pages: Record<string, string> = {
    app: `${address(PORT)}/`,
    ...(BASELINE_DIST ? { baseline: `${address(PORT + 1)}/` } : {}),
    [REACT_PAGE]: `${address(PORT + 2)}/`,
    'bare page': `${address(PORT)}${BARE_PAGE}`,
  }
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu'],
  })
  try {
    console.log(`sign-in form after navigation, median of ${RUNS} interleaved runs`)
    console.log(`load average at start: ${loadAverage()}`)
    for (const rate of CPU_RATES) {
      const times: Record<string, FormTimes[]> = Object.fromEntries(
        Object.keys(pages).map((name) => [name, []]),
      )
      // One run of each first, unmeasured: the server's first answers and the browser's warm-up.
      for (const url of Object.values(pages)) await formTimes(browser, url, rate)
      for (let run = 0; run < RUNS; run++)
        for (const [name, url] of Object.entries(pages))
          times[name]!.push(await formTimes(browser, url, rate))
      const figure = (name: string, key: keyof FormTimes) => median(times[name]!.map((item) => item[key]))
      const react = figure(REACT_PAGE, 'live')
      const ratio = (value: number) => `${(value / react).toFixed(2)}x`
      console.log(`  CPU ${rate}x: ${REACT_PAGE} ${ms(react)}, bare page ${ms(figure('bare page', 'live'))}`)
      for (const name of Object.keys(pages).filter((item) => item !== REACT_PAGE && item !== 'bare page')) {
        const [shown, live] = [figure(name, 'shown'), figure(name, 'live')]
        console.log(
          `    ${name}: prerendered screen ${ms(shown)} (${ratio(shown)}), live form ${ms(live)} (${ratio(live)})` +
            ` beside the ${REACT_PAGE} (aim ${AIM}x)`,
        )
      }
    }
    console.log(`load average at end: ${loadAverage()}`)
  } finally {
    await browser.close()
    for (const server of servers) await server.close()
    rmSync(reactDist, { recursive: true, force: true })
  }
}

await main()
