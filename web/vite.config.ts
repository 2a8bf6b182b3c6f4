import { fileURLToPath, URL } from 'node:url'
import path from 'node:path'
import tailwindcss from '@tailwindcss/vite'
import { tanstackRouter } from '@tanstack/router-plugin/vite'
import react from '@vitejs/plugin-react'
import { defineConfig } from 'vitest/config'
import { prePaint } from './vite/pre-paint.ts'
import { serviceWorker } from './vite/service-worker.ts'
import { startCodeSplitting } from './vite/start-chunks.ts'

const resultsDir = process.env.TEST_RESULTS_DIR

export default defineConfig({
  plugins: [
    // Each route's component (and what only it imports) becomes a chunk loaded when the route is
    // entered; the route's options (search rules, guards) stay in the entry.
    tanstackRouter({
      target: 'react',
      routesDirectory: './src/routes',
      generatedRouteTree: './src/routeTree.gen.ts',
      autoCodeSplitting: true,
    }),
    react(),
    tailwindcss(),
    prePaint(),
    serviceWorker(),
  ],
  resolve: {
    alias: [{ find: '@', replacement: fileURLToPath(new URL('./src', import.meta.url)) }],
  },
  // The desktop program serves dist/ from its own origin, so every asset address is absolute from "/".
  base: '/',
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1', port: 5173, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    // Every engine the app runs in draws oklch colours, so the design tokens stay as written.
    cssTarget: ['chrome111', 'safari16.4', 'firefox128'],
    // The entry holds what the sign-in screen needs (React, the texts library, the signed-out
    // screens' English texts) and the window reads it from memory rather than the network: warn
    // only when a chunk grows well past that. `npm run size` prints what each one weighs beside the
    // entry's aim.
    chunkSizeWarningLimit: 1200,
    rolldownOptions: { output: { codeSplitting: startCodeSplitting() } },
  },
  test: {
    environment: 'happy-dom',
    setupFiles: ['./src/test/setup.ts'],
    globalSetup: ['./src/test/global-setup.ts'],
    // Tests against the local backend sign users in (password hashing) on a busy machine.
    testTimeout: 30_000,
    hookTimeout: 120_000,
    // On CI every suite runs side by side on one machine: a test against the backend that fails
    // once there runs once more.
    retry: process.env.CI ? 1 : 0,
    include: ['src/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    reporters: resultsDir ? ['default', 'junit'] : ['default'],
    outputFile: resultsDir ? { junit: path.join(resultsDir, 'web.xml') } : undefined,
  },
})
