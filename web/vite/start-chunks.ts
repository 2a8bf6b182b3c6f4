import { createRequire } from 'node:module'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import type { Rolldown } from 'vite'

const SOURCE = fileURLToPath(new URL('../src', import.meta.url))
const ENTRY = path.join(SOURCE, 'main.tsx')
/** The application beyond the early sign-in screen, which the entry loads as soon as it has run. */
export const APP_START_MODULE = path.join(SOURCE, 'app-start.tsx')
const routeComponent = (file: string) => `${path.join(SOURCE, 'routes', file)}?tsr-split=component`

// What a signed-in start needs at once: the client of the tables, the frame around every page and
// the English texts of the pages.
export const SIGNED_IN_MODULES = [
  path.join(SOURCE, 'lib/backend-client.ts'),
  path.join(SOURCE, 'app/SignedInFrame.tsx'),
  path.join(SOURCE, 'locales/en/signed-in.ts'),
]
// What a start at a board's address needs at once besides: the board route's reads and the pages
// around the board (the workspace's, the flow's) and the board's own, each split from its route.
export const BOARD_MODULES = [
  path.join(SOURCE, 'app/board-reads.ts'),
  routeComponent('$workspaceSlug.tsx'),
  routeComponent('$workspaceSlug/flow/$flowId.tsx'),
  routeComponent('$workspaceSlug/flow/$flowId/kanban.tsx'),
]

// The texts library's React bindings come with the application; their component for texts with
// markup in them (and its parser), only some pages', stays with those pages.
const packageDir = (name: string) =>
  path.dirname(createRequire(import.meta.url).resolve(`${name}/package.json`))
const reactTexts = packageDir('react-i18next')
const PAGES_TEXT_MARKUP = ['Trans.js', 'TransWithoutContext.js'].map((file) =>
  path.join(reactTexts, 'dist', 'es', file),
)

// The kit's index of its primitives. The entry's few go with the entry, the rest with the pages
// that draw them; one the application's start imports from the primitive's own package goes with it.
const KIT_INDEX = path.join(packageDir('radix-ui'), 'dist', 'index.mjs')

// What a signed-out start may load besides the entry: the toast area, the desktop shell's part, the
// other languages' texts and the pages outside the frame. No start chunk holds their modules, so
// loading one of them never brings the frame's or the board's code.
const SIGNED_OUT_MODULES = [
  path.join(SOURCE, 'components/ui/sonner.tsx'),
  path.join(SOURCE, 'features/desktop/DesktopShellRoot.tsx'),
  path.join(SOURCE, 'locales/fr/translation.ts'),
  path.join(SOURCE, 'locales/ar/translation.ts'),
  routeComponent('auth/callback.tsx'),
  routeComponent('auth/confirm.tsx'),
  routeComponent('invite/$token.tsx'),
  routeComponent('join/$inviteCode.tsx'),
]
// The signed-out start's own pieces come first in that list, the pages after them.
const SIGNED_OUT_PIECES = 4

/**
 * The chunks of a start, each holding every module its roots import (statically, at any depth) that
 * neither the entry, a signed-out piece nor an earlier chunk holds. Left to themselves, the modules a board's start
 * needs come in some 150 small chunks, and the browser asks for only a few at a time of one server:
 * the start waited on the requests' queue, not on the code.
 */
const START_CHUNKS: { name: string; roots: readonly string[]; rootsApart?: boolean }[] = [
  { name: 'backend-client', roots: SIGNED_IN_MODULES.slice(0, 1) },
  // The frame's own module and its texts stay small chunks, which a signed-in start preloads beside
  // the entry; the rest of its code comes once the session is read, after the first page's reads.
  { name: 'frame', roots: SIGNED_IN_MODULES.slice(1), rootsApart: true },
  { name: 'workspace', roots: BOARD_MODULES.slice(1, 3) },
  { name: 'board', roots: BOARD_MODULES.slice(3) },
]

const SHARED_CHUNK = 'start-shared'

// More imports than any module of ours has: a library's index of its exports.
const BARREL_IMPORTS = 100

type ModuleInfoOf = (id: string) => { importedIds: readonly string[] } | null

/** Which start chunk each module goes to, by its id. */
function startChunkNames(moduleInfo: ModuleInfoOf): Map<string, string> {
  const names = new Map<string, string>()
  const taken = new Set<string>()
  const claim = (roots: readonly string[], name: string | null, rootsApart = false) => {
    const claimed = new Set<string>()
    const pending = [...roots]
    const apart = new Set(rootsApart ? roots : [])
    while (pending.length > 0) {
      const id = pending.pop()!
      if (taken.has(id)) continue
      taken.add(id)
      claimed.add(id)
      const imported = moduleInfo(id)?.importedIds ?? []
      // A barrel of a library's every export leads to what other pages use of it too.
      if (imported.length > BARREL_IMPORTS) continue
      if (name && !apart.has(id)) names.set(id, name)
      pending.push(...imported)
    }
    return claimed
  }
  taken.add(KIT_INDEX)
  const entry = claim([ENTRY], null)
  // Taken, not walked: what they import goes on with the application.
  for (const id of PAGES_TEXT_MARKUP) taken.add(id)
  // The application's start comes in one chunk, not in the frame's, which imports much of it.
  claim([APP_START_MODULE], 'application')
  claim(moduleInfo(KIT_INDEX)?.importedIds ?? [], null)
  claim(SIGNED_OUT_MODULES.slice(0, SIGNED_OUT_PIECES), null)
  const signedOutPages = claim(SIGNED_OUT_MODULES.slice(SIGNED_OUT_PIECES), null)
  for (const chunk of START_CHUNKS) claim(chunk.roots, chunk.name, chunk.rootsApart)
  // What a start shares with the pages outside the frame comes in one chunk, not one small chunk per
  // module: such a page loads some code it does not run, a board's start one request instead of
  // some twenty. What the signed-out start itself loads stays apart.
  const pending = START_CHUNKS.flatMap((chunk) => chunk.roots)
  const seen = new Set<string>()
  while (pending.length > 0) {
    const id = pending.pop()!
    if (seen.has(id) || entry.has(id)) continue
    seen.add(id)
    const imported = moduleInfo(id)?.importedIds ?? []
    if (imported.length > BARREL_IMPORTS) continue
    if (signedOutPages.has(id)) names.set(id, SHARED_CHUNK)
    pending.push(...imported)
  }
  return names
}

/** The build's code splitting: the start chunks above, and the bundler's own splitting for the rest. */
export function startCodeSplitting(): Rolldown.OutputOptions['codeSplitting'] {
  let names: Map<string, string> | null = null
  return {
    // A start chunk holds its own modules only, and the entry's stay together in the entry: a module
    // the entry shares with a start chunk would otherwise become a chunk of its own.
    includeDependenciesRecursively: false,
    groups: [
      { name: 'index', tags: ['$initial'], priority: 1 },
      {
        debugName: 'start chunks',
        name: (id, context) => {
          names ??= startChunkNames((module) => context.getModuleInfo(module))
          return names.get(id) ?? null
        },
      },
      // Reached through the libraries' indexes: one chunk each holds every component and icon the
      // pages use beyond the entry's, most of which the frame draws anyway.
      { name: 'radix', test: /node_modules[\\/]@radix-ui[\\/]/ },
      { name: 'icons', test: /node_modules[\\/]@hugeicons[\\/]core-free-icons[\\/]/ },
    ],
  }
}
