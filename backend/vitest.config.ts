import { join } from 'node:path'
import { defineConfig } from 'vitest/config'

const resultsDir = process.env.TEST_RESULTS_DIR

export default defineConfig({
  test: {
    // The formula package has no suite of its own; its table tests run with the backend's.
    include: [
      '{src,testing,schema,functions,seed,typegen}/**/*.test.ts',
      '../packages/automation-formula/src/**/*.test.ts',
    ],
    globalSetup: ['testing/global-setup.ts'],
    testTimeout: 20_000,
    hookTimeout: 60_000,
    reporters: resultsDir ? ['default', 'junit'] : ['default'],
    outputFile: resultsDir ? { junit: join(resultsDir, 'backend.xml') } : undefined,
  },
})
