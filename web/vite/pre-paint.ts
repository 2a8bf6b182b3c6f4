import { mkdtemp, rm, writeFile } from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath, pathToFileURL } from 'node:url'
import { build, type InlineConfig, type Plugin, type Rolldown } from 'vite'
import { APP_START_MODULE, BOARD_MODULES, SIGNED_IN_MODULES } from './start-chunks.ts'

const ROOT = fileURLToPath(new URL('..', import.meta.url))
const SOURCE = fileURLToPath(new URL('../src', import.meta.url))
const PRE_PAINT = path.join(SOURCE, 'pre-paint/pre-paint.ts')
const SIGN_IN_SCREENS = path.join(SOURCE, 'pre-paint/sign-in-screens.tsx')
// The page may arrive in pieces, and a frame could come between the body's start and the element
// "root", before the sign-in screen is put in beside it; rendering waits for that element.
const RENDER_AFTER_ROOT = '<link rel="expect" href="#root" blocking="render" />'

const shared: InlineConfig = {
  configFile: false,
  root: ROOT,
  publicDir: false,
  logLevel: 'warn',
  resolve: { alias: { '@': SOURCE } },
}

function entryCode(result: Awaited<ReturnType<typeof build>>): string {
  for (const output of Array.isArray(result) ? result : [result]) {
    if (!('output' in output)) continue
    const chunk = output.output.find((item) => item.type === 'chunk' && item.isEntry)
    if (chunk?.type === 'chunk') return chunk.code
  }
  throw new Error('the pre-paint build produced no script')
}

/** One module and what it imports, as a classic script with nothing to import, for the page to inline. */
async function inlineScript(entry: string): Promise<string> {
  const code = entryCode(
    await build({
      ...shared,
      build: {
        write: false,
        target: 'es2022',
        minify: true,
        lib: { entry, formats: ['iife'], name: 'prePaint', fileName: () => 'pre-paint.js' },
      },
    }),
  )
  if (/<\/script/i.test(code))
    throw new Error(`${entry} cannot be inlined: its code closes the script element`)
  return `<script>${code.trim()}</script>`
}

// The components are bundled for Node (their libraries included, so only what the screen uses is
// loaded) into a file of its own, which is imported once and removed.
async function renderSignInScreens(): Promise<{ screens: Record<string, string>; classMerges: string }> {
  const code = entryCode(
    await build({
      ...shared,
      ssr: { noExternal: true, target: 'node' },
      build: {
        write: false,
        ssr: SIGN_IN_SCREENS,
        target: 'node20',
        minify: false,
        rolldownOptions: {
          output: { format: 'esm', codeSplitting: false },
          // Component libraries mark their modules for the client; nothing here is a server component.
          onwarn: (warning: Rolldown.RolldownLog, warn: (warning: Rolldown.RolldownLog) => void) => {
            if (warning.code !== 'MODULE_LEVEL_DIRECTIVE') warn(warning)
          },
        },
      },
    }),
  )
  const folder = await mkdtemp(path.join(os.tmpdir(), 'tarmelo-sign-in-screens-'))
  try {
    const file = path.join(folder, 'sign-in-screens.mjs')
    await writeFile(file, code)
    const module = (await import(pathToFileURL(file).href)) as {
      renderSignInScreens: () => Promise<{ screens: Record<string, string>; classMerges: string }>
    }
    return await module.renderSignInScreens()
  } finally {
    await rm(folder, { recursive: true, force: true })
  }
}

/** The chunk holding a module. */
function chunkOf(chunks: Rolldown.OutputChunk[], id: string): Rolldown.OutputChunk {
  const chunk = chunks.find((item) => item.moduleIds.includes(id))
  if (!chunk) throw new Error(`the build has no chunk for ${path.relative(ROOT, id)}`)
  return chunk
}

/**
 * The preload links of the chunks that hold the signed-in start's modules, in a template for
 * features/auth/signed-in-preload to put in the head. What they import is left to the entry: the
 * first page asks for much of it, and its own reads go first.
 */
function signedInModulesTemplate(bundle: Rolldown.OutputBundle, base: string): string {
  const chunks = Object.values(bundle).flatMap((item) => (item.type === 'chunk' ? [item] : []))
  const files = new Set([APP_START_MODULE, ...SIGNED_IN_MODULES].map((id) => chunkOf(chunks, id).fileName))
  const links = [...files].map((file) => `<link rel="modulepreload" crossorigin href="${base}${file}" />`)
  return `<template data-signed-in-modules>${links.join('')}</template>`
}

/**
 * The preload links of the board's chunks and of every chunk they import, in a template for
 * features/flows/board-start to put in the head at a board's address: the entry would ask for
 * them only once it has run and the router has matched the address, a chunk's imports after it.
 * The signed-in frame's imports come too; what the entry loads, and the chunks the signed-in
 * template preloads, are left out.
 */
function boardModulesTemplate(bundle: Rolldown.OutputBundle, base: string): string {
  const chunks = Object.values(bundle).flatMap((item) => (item.type === 'chunk' ? [item] : []))
  const byFile = new Map(chunks.map((chunk) => [chunk.fileName, chunk]))
  const loaded = new Set<string>()
  const load = (chunk: Rolldown.OutputChunk | undefined) => {
    if (!chunk || loaded.has(chunk.fileName)) return
    loaded.add(chunk.fileName)
    for (const file of chunk.imports) load(byFile.get(file))
  }
  for (const chunk of chunks) if (chunk.isEntry) load(chunk)
  const signedIn = [APP_START_MODULE, ...SIGNED_IN_MODULES].map((id) => chunkOf(chunks, id))
  const before = new Set([...loaded, ...signedIn.map((chunk) => chunk.fileName)])
  for (const chunk of signedIn) load(chunk)
  for (const id of BOARD_MODULES) load(chunkOf(chunks, id))
  const links = [...loaded]
    .filter((file) => !before.has(file))
    .map((file) => `<link rel="modulepreload" crossorigin href="${base}${file}" />`)
  return `<template data-board-modules>${links.join('')}</template>`
}

/**
 * Makes the built page paint its first frame without waiting for the entry script: a script at the
 * top of the head puts the stored language, direction, palette and mode on the document and, on a
 * signed-out start, shows the sign-in screen of that language, which the head carries as a
 * template per language, once the element "root" is parsed; a signed-in start asks for the
 * signed-in frame's code. The script is inlined, so the desktop build hashes it. The head also
 * carries the class merges the sign-in screen makes (lib/class-merges).
 */
export function prePaint(): Plugin {
  let base = '/'
  return {
    name: 'pre-paint',
    apply: 'build',
    configResolved: (config) => {
      base = config.base
    },
    transformIndexHtml: {
      order: 'post',
      handler: async (html, { bundle }) => {
        if (!bundle) throw new Error('the page is transformed without its bundle')
        const [script, { screens, classMerges }] = await Promise.all([
          inlineScript(PRE_PAINT),
          renderSignInScreens(),
        ])
        if (!/<script type="module"/.test(html) || !html.includes('</head>'))
          throw new Error('index.html lacks its head or the entry script')
        const templates = Object.entries(screens).map(
          ([language, markup]) => `  <template data-static-sign-in="${language}">${markup}</template>\n  `,
        )
        return html
          .replace(/<script type="module"/, (entry) => `${RENDER_AFTER_ROOT}\n    ${script}\n    ${entry}`)
          .replace(
            '</head>',
            () =>
              `${templates.join('')}${classMerges}\n  ${signedInModulesTemplate(bundle, base)}${boardModulesTemplate(bundle, base)}\n  </head>`,
          )
      },
    },
  }
}
