// Prints the sizes of the built page (which carries the pre-paint script and the sign-in screens),
// the entry script and the stylesheet (raw, gzip, brotli) and of the largest lazily loaded chunks.
// Run after `npm run build`.
import { readFileSync, readdirSync, existsSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { brotliCompressSync, constants, gzipSync } from 'node:zlib'

const dist = fileURLToPath(new URL('../dist/', import.meta.url))
const LAZY_SHOWN = 10
// What the sign-in screen's entry script may weigh: the page waits for it before its first paint.
const ENTRY_BROTLI_AIM = 150 * 1024

if (!existsSync(path.join(dist, 'index.html'))) {
  console.error('No build found: run `npm run -w web build` first.')
  process.exit(1)
}

const html = readFileSync(path.join(dist, 'index.html'), 'utf8')
const entryScript = html.match(/<script[^>]+src="\/([^"]+\.js)"/)?.[1]
const entryStyles = [...html.matchAll(/<link[^>]+rel="stylesheet"[^>]+href="\/([^"]+\.css)"/g)].map(
  (m) => m[1],
)
// A signed-in start's preloads, and a board start's, ride in templates the signed-out page never puts in.
const signedOutHead = html.replace(/<template data-(signed-in|board)-modules>[\s\S]*?<\/template>/g, '')
const preloaded = new Set(
  [...signedOutHead.matchAll(/<link[^>]+rel="modulepreload"[^>]+href="\/([^"]+)"/g)].map((m) => m[1]),
)

function measure(file) {
  const bytes = readFileSync(path.join(dist, file))
  return {
    file,
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  }
}

const kb = (n) => `${(n / 1024).toFixed(1)} kB`.padStart(10)
const row = ({ file, raw, gzip, brotli }) => `${kb(raw)} ${kb(gzip)} ${kb(brotli)}  ${file}`
const header = `${'raw'.padStart(10)} ${'gzip'.padStart(10)} ${'brotli'.padStart(10)}  file`

const initial = ['index.html', entryScript, ...preloaded, ...entryStyles].filter(Boolean).map(measure)
const lazy = readdirSync(path.join(dist, 'assets'))
  .filter((name) => name.endsWith('.js'))
  .map((name) => `assets/${name}`)
  .filter((file) => file !== entryScript && !preloaded.has(file))
  .map(measure)
  .sort((a, b) => b.raw - a.raw)

const sum = (items, key) => items.reduce((total, item) => total + item[key], 0)

console.log('Loaded at start (page, entry script, preloaded modules, stylesheet):')
console.log(header)
for (const item of initial) console.log(row(item))
console.log(
  row({
    file: 'total at start',
    raw: sum(initial, 'raw'),
    gzip: sum(initial, 'gzip'),
    brotli: sum(initial, 'brotli'),
  }),
)
console.log()
console.log(`Lazily loaded chunks: ${lazy.length} (largest ${Math.min(LAZY_SHOWN, lazy.length)}):`)
console.log(header)
for (const item of lazy.slice(0, LAZY_SHOWN)) console.log(row(item))
console.log(
  row({
    file: 'all lazy chunks',
    raw: sum(lazy, 'raw'),
    gzip: sum(lazy, 'gzip'),
    brotli: sum(lazy, 'brotli'),
  }),
)
console.log()
const entry = initial.find((item) => item.file === entryScript)
const page = initial.find((item) => item.file === 'index.html')
// What the first frame needs: the page's inline pre-paint script and the screen of one language.
const inlineScripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1])
const screens = html.match(/<template data-static-sign-in=/g)?.length ?? 0
console.log(
  `Page: ${kb(page.brotli).trim()} brotli (${kb(page.raw).trim()} raw), with ${inlineScripts.length} inline ` +
    `script of ${kb(inlineScripts.join('').length).trim()} raw and the sign-in screen in ${screens} languages.`,
)
if (entry) {
  const verdict = entry.brotli <= ENTRY_BROTLI_AIM ? 'within' : 'OVER'
  console.log(
    `Entry script: ${kb(entry.brotli).trim()} brotli, ${verdict} the aim of ${kb(ENTRY_BROTLI_AIM).trim()}; ` +
      `loaded later: ${kb(sum(lazy, 'brotli')).trim()} brotli in ${lazy.length} chunks.`,
  )
}
