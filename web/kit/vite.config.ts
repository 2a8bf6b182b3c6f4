import tailwindcss from '@tailwindcss/vite'
import react from '@vitejs/plugin-react'
import { defineConfig } from 'vite'

// The kit page lives beside the app but is served only by this config, for the screenshot suite;
// the app's own build never sees it. The web folder stays the root so the stylesheet scans the kit
// components and the page alike.
const webRoot = decodeURIComponent(new URL('..', import.meta.url).pathname)

export default defineConfig({
  root: webRoot,
  plugins: [react(), tailwindcss()],
  resolve: { alias: { '@': `${webRoot}src` } },
  // Its own dependency cache, so it never races the app's dev server over the shared one.
  cacheDir: 'node_modules/.vite-kit',
  optimizeDeps: { entries: ['kit/index.html'] },
  server: { host: '127.0.0.1', strictPort: true },
  build: { outDir: 'build/kit', rollupOptions: { input: `${webRoot}kit/index.html` } },
})
