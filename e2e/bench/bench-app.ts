// What the browser benchmarks share: a local backend, the web app built against it and served, and
// Debian's Chromium, started together and stopped together.
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium, type Browser, type BrowserContext, type Page } from '@playwright/test'
import { preview } from 'vite'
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

export async function startBenchApp(name: string, port: number): Promise<BenchApp> {
  const url = `http://127.0.0.1:${port}`
  const { startTestBackend } = await loadBackendTesting()
  const backend = await startTestBackend({ mailerAutoconfirm: true, env: { SITE_URL: url } })
  const outDir = path.join(repoRoot, 'build', 'bench', `${name}-${port}`)
  await buildWebApp(outDir, backend.url)
  const server = await preview({
    root: webRoot,
    configFile: path.join(webRoot, 'vite.config.ts'),
    logLevel: 'warn',
    build: { outDir },
    preview: { host: '127.0.0.1', port, strictPort: true },
  })
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'],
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
export async function personContext(browser: Browser): Promise<BrowserContext> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } })
  // tsx keeps function names through a helper of its own, which the page's copies of the
  // measuring functions call too.
  await context.addInitScript({ content: 'globalThis.__name = (fn) => fn' })
  return context
}

/** Signs in through the form; the other pages of its context share the session afterwards. */
export async function signIn(page: Page, appUrl: string, email: string, password: string): Promise<void> {
  await page.goto(appUrl)
  await page.locator('#email').fill(email)
  await page.locator('#password').fill(password)
  await page.getByRole('button', { name: 'Sign In', exact: true }).click()
  await page.locator('[data-slot="app-header"]').waitFor({ timeout: 60_000 })
}

export const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN
