import { readdirSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { defineConfig, devices } from '@playwright/test'
import { e2eOutputDir } from './fixtures/output'
import { APP_PORT, APP_URL, KIT_PORT, KIT_URL } from './fixtures/servers'

const here = path.dirname(fileURLToPath(import.meta.url))
const repoRoot = path.resolve(here, '..')
const resultsDir = process.env.TEST_RESULTS_DIR
const outputDir = e2eOutputDir()

// Journeys live under tests/<area>/; one left anywhere else would never run, so say so at once.
const misplaced = readdirSync(here, { recursive: true, encoding: 'utf8' }).filter(
  (file) =>
    file.endsWith('.spec.ts') && !file.startsWith(`tests${path.sep}`) && !file.includes('node_modules'),
)
if (misplaced.length)
  throw new Error(`End-to-end journeys go under e2e/tests/<area>/: ${misplaced.join(', ')}`)

export default defineConfig({
  testDir: './tests',
  testMatch: '**/*.spec.ts',
  globalSetup: './fixtures/global-setup.ts',
  outputDir: path.join(outputDir, 'artifacts'),
  fullyParallel: true,
  forbidOnly: Boolean(process.env.CI),
  // A journey that fails once on a loaded CI machine runs once more; the report still names it flaky.
  retries: process.env.CI ? 1 : 0,
  reporter: resultsDir ? [['list'], ['junit', { outputFile: path.join(resultsDir, 'e2e.xml') }]] : [['list']],
  // What a person would wait for on a busy machine: a lazily loaded page's first load, a backend
  // answer after password hashing; a short journey of a few such steps.
  expect: { timeout: 15_000 },
  timeout: 60_000,
  use: {
    baseURL: APP_URL,
    headless: true,
    trace: 'retain-on-failure',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-background-networking',
        '--disable-component-update',
      ],
    },
  },
  projects: [{ name: 'chromium', use: { ...devices['Desktop Chrome'], channel: undefined } }],
  webServer: [
    {
      command: `npx vite preview --host 127.0.0.1 --port ${APP_PORT} --strictPort --bypass-lock`,
      cwd: path.join(repoRoot, 'web'),
      url: `${APP_URL}/`,
      reuseExistingServer: false,
      timeout: 60_000,
    },
    {
      command: `npx vite --config kit/vite.config.ts --host 127.0.0.1 --port ${KIT_PORT} --strictPort --bypass-lock`,
      cwd: path.join(repoRoot, 'web'),
      url: KIT_URL,
      reuseExistingServer: false,
      timeout: 120_000,
    },
  ],
})
