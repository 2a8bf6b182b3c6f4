import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { defineConfig, devices } from '@playwright/test'
import { e2eOutputDir } from './support/output'
import { APP_PORT, APP_URL, KIT_PORT, KIT_URL } from './support/servers'

const here = path.dirname(fileURLToPath(import.meta.url))
const repoRoot = path.resolve(here, '..')
const resultsDir = process.env.TEST_RESULTS_DIR
const outputDir = e2eOutputDir()

export default defineConfig({
  testDir: '.',
  testMatch: '**/*.spec.ts',
  globalSetup: './fixtures/backend.ts',
  outputDir: path.join(outputDir, 'artifacts'),
  fullyParallel: true,
  forbidOnly: Boolean(process.env.CI),
  retries: 0,
  reporter: resultsDir ? [['list'], ['junit', { outputFile: path.join(resultsDir, 'e2e.xml') }]] : [['list']],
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
      command: `npx vite --config kit/vite.config.ts --port ${KIT_PORT} --strictPort --bypass-lock`,
      cwd: path.join(repoRoot, 'web'),
      url: KIT_URL,
      reuseExistingServer: false,
      timeout: 120_000,
    },
  ],
})
