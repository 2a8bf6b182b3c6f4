import { fileURLToPath } from 'node:url'
import { build, type Plugin } from 'vite'

const ROOT = fileURLToPath(new URL('..', import.meta.url))
const ENTRY = fileURLToPath(new URL('../src/service-worker/sw.ts', import.meta.url))
const SOURCE = fileURLToPath(new URL('../src', import.meta.url))
const FILE_NAME = 'sw.js'

// A service worker is a classic script at a fixed address, so it is bundled on its own into one
// file with nothing to import, instead of becoming a hashed chunk of the page's build.
async function bundleServiceWorker(minify: boolean): Promise<string> {
  const result = await build({
    configFile: false,
    root: ROOT,
    publicDir: false,
    logLevel: 'warn',
    resolve: { alias: { '@': SOURCE } },
    build: {
      write: false,
      target: 'es2022',
      minify,
      lib: { entry: ENTRY, formats: ['iife'], name: 'serviceWorker', fileName: () => FILE_NAME },
    },
  })
  const outputs = Array.isArray(result) ? result : [result]
  for (const output of outputs) {
    if (!('output' in output)) continue
    const chunk = output.output.find((item) => item.type === 'chunk' && item.isEntry)
    if (chunk?.type === 'chunk') return chunk.code
  }
  throw new Error('the service worker build produced no script')
}

/** Puts the service worker at "/sw.js": a file of the build output, and served by the dev server. */
export function serviceWorker(): Plugin {
  return {
    name: 'service-worker',
    configureServer(server) {
      server.middlewares.use(`/${FILE_NAME}`, (_request, response, next) => {
        bundleServiceWorker(false).then((code) => {
          response.setHeader('Content-Type', 'text/javascript')
          response.end(code)
        }, next)
      })
    },
    async generateBundle() {
      this.emitFile({ type: 'asset', fileName: FILE_NAME, source: await bundleServiceWorker(true) })
    },
  }
}
