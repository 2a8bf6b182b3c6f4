// What the browser benchmarks share: a local backend, the web app built against it and served, and
// Debian's Chromium, started together and stopped together.
import { execFileSync } from 'node:child_process'
import { mkdirSync, rmSync } from 'node:fs'
import { createServer } from 'node:net'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium, type Browser, type BrowserContext, type Page } from '@playwright/test'
import { preview, type PreviewServer } from 'vite'
import { buildWebApp, loadBackendTesting, webRoot } from '../fixtures/global-setup.ts'

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..')

type BackendTesting = Awaited<ReturnType<typeof loadBackendTesting>>
export type BenchBackend = Awaited<ReturnType<BackendTesting['startTestBackend']>>

export interface BenchApp {
  backend: BenchBackend
  url: string
  browser: Browser
  stop(): Promise<void>
}

/** The web app of a commit, taken out under `dir` beside the tree so it resolves this tree's packages. */
export function baselineWebRoot(ref: string, dir: string): string {
  const root = path.join(repoRoot, 'build', dir, 'baseline-src')
  rmSync(root, { recursive: true, force: true })
  mkdirSync(root, { recursive: true })
  const archive = execFileSync('git', ['-C', repoRoot, 'archive', ref, 'web'], { maxBuffer: 1 << 30 })
  execFileSync('tar', ['-x', '-C', root], { input: archive })
  return path.join(root, 'web')
}

/** A port nobody listens on at this moment. */
export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const probe = createServer()
    probe.once('error', reject)
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address() as { port: number }
      probe.close(() => resolve(port))
    })
  })
}

/** Builds the web app in `root` into `outDir` against the backend and serves it on the port. */
export async function serveWebApp(
  outDir: string,
  backendUrl: string,
  port: number,
  {
    root = webRoot,
    settings = {},
    readable = false,
  }: { root?: string; settings?: Record<string, string>; readable?: boolean } = {},
): Promise<PreviewServer> {
  await buildWebApp(outDir, backendUrl, settings, { root, readable })
  return preview({
    root,
    configFile: path.join(root, 'vite.config.ts'),
    logLevel: 'warn',
    build: { outDir },
    preview: { host: '127.0.0.1', port, strictPort: true },
  })
}

/**
 * `root` is the web app to build: this tree's, or another commit's taken out beside it; `readable`
 * leaves it unminified for a profile.
 */
export async function startBenchApp(
  name: string,
  port: number,
  root = webRoot,
  { readable = false }: { readable?: boolean } = {},
): Promise<BenchApp> {
  const url = `http://127.0.0.1:${port}`
  const { startTestBackend } = await loadBackendTesting()
  const backend = await startTestBackend({ mailerAutoconfirm: true, env: { SITE_URL: url } })
  const outDir = path.join(repoRoot, 'build', 'bench', `${name}-${port}`)
  const server = await serveWebApp(outDir, backend.url, port, { root, readable })
  // Pages in windows of their own, none of them throttled for being hidden or in the background:
  // the figures are the app's, not the browser's saving of power.
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ],
  })
  return {
    backend,
    url,
    browser,
    stop: async () => {
      await browser.close()
      await server.close()
      await backend.stop()
    },
  }
}

/** A browser context of one person, sized like a laptop window. */
export async function personContext(
  browser: Browser,
  storageState?: Awaited<ReturnType<BrowserContext['storageState']>>,
): Promise<BrowserContext> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, storageState })
  // tsx keeps function names through a helper of its own, which the page's copies of the
  // measuring functions call too.
  await context.addInitScript({ content: 'globalThis.__name = (fn) => fn' })
  return context
}

/**
 * Signs in through the form; the other pages of its context, and contexts made from its stored
 * state, share the session afterwards.
 */
export async function signIn(page: Page, appUrl: string, email: string, password: string): Promise<void> {
  await page.goto(appUrl)
  await page.locator('#email').fill(email)
  await page.locator('#password').fill(password)
  await page.getByRole('button', { name: 'Sign In', exact: true }).click()
  await page.locator('[data-slot="app-header"]').waitFor({ timeout: 60_000 })
}

export const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN

/** Runs a benchmark's `main` and ends the process with its outcome: servers left open would keep it alive. */
export function runBench(main: () => Promise<void>): void {
  void main().then(
    () => process.exit(0),
    (error: unknown) => {
      console.error(error)
      process.exit(1)
    },
  )
}
