import { afterEach, describe, expect, it, vi } from 'vitest'
import { BACKEND_SESSION_STORAGE_KEY, BACKEND_URL } from '@/lib/backend-settings'
import { flowTasksAddress } from './api/flow-tasks-read'
import { preloadBoardModulesWhenParsed, startEarlyBoardRead } from './board-start'

const FLOW = '0b6f3c52-9d1e-4c55-8f07-3a1e2b4c5d6e'
const NOW = 1_800_000_000_000
const BOARD = { pathname: `/team/flow/${FLOW}/kanban`, search: '', hash: '' }

function storageWith(session: unknown): Storage {
  const storage = new Map<string, string>()
  if (session !== undefined) storage.set(BACKEND_SESSION_STORAGE_KEY, JSON.stringify(session))
  return { getItem: (key: string) => storage.get(key) ?? null } as Storage
}

const fresh = { access_token: 'token-1', expires_at: NOW / 1000 + 3600 }

afterEach(() => {
  delete globalThis.__earlyReads
  vi.unstubAllGlobals()
})

describe("a start's early read of the board's tasks", () => {
  it.each<[string, typeof BOARD, unknown, boolean]>([
    ["goes out at a board's address with a fresh stored session", BOARD, fresh, true],
    [
      'goes out at the address with a closing slash',
      { ...BOARD, pathname: `${BOARD.pathname}/` },
      fresh,
      true,
    ],
    ['waits for the app where nobody is signed in', BOARD, undefined, false],
    [
      'waits for the app, which refreshes it first, when the token is about to end',
      BOARD,
      { ...fresh, expires_at: NOW / 1000 + 60 },
      false,
    ],
    [
      'waits for the app where the address carries a session',
      { ...BOARD, hash: '#access_token=other' },
      fresh,
      false,
    ],
    [
      'is not made for another page of the flow',
      { ...BOARD, pathname: `/team/flow/${FLOW}/channels` },
      fresh,
      false,
    ],
    [
      'is not made for an id that names no flow',
      { ...BOARD, pathname: '/team/flow/nope/kanban' },
      fresh,
      false,
    ],
  ])('%s', (_name, address, session, made) => {
    const fetches = vi.fn<typeof fetch>(() => new Promise(() => {}))
    vi.stubGlobal('fetch', fetches)
    startEarlyBoardRead(address, storageWith(session), NOW)
    expect(fetches.mock.calls.map(([url]) => url)).toEqual(made ? [flowTasksAddress(BACKEND_URL, FLOW)] : [])
  })
})

const TEMPLATE =
  '<template data-board-modules><link rel="modulepreload" crossorigin href="/assets/board.js" /></template>'

/** A page being parsed: the observer is set up first, as the inline script does, then the head arrives. */
async function parsedPage(address: typeof BOARD, storage: Storage): Promise<Document> {
  const doc = document.implementation.createHTMLDocument('')
  doc.head.replaceChildren()
  doc.body.remove()
  preloadBoardModulesWhenParsed(doc, address, storage)
  doc.head.insertAdjacentHTML('beforeend', TEMPLATE)
  doc.documentElement.append(doc.createElement('body'))
  // Observers report in a microtask.
  await Promise.resolve()
  return doc
}

describe("a start's preload of the board's code", () => {
  it.each<[string, typeof BOARD, unknown, string[]]>([
    ["is put in the head at a board's address with a stored session", BOARD, fresh, ['/assets/board.js']],
    ['is not asked for where nobody is signed in', BOARD, undefined, []],
    ['is not asked for on another page', { ...BOARD, pathname: '/team' }, fresh, []],
  ])('%s, and its template is dropped', async (_name, address, session, links) => {
    const doc = await parsedPage(address, storageWith(session))
    const preloaded = [...doc.head.querySelectorAll('link[rel="modulepreload"]')]
    expect(preloaded.map((link) => link.getAttribute('href'))).toEqual(links)
    expect(doc.querySelector('template')).toBeNull()
  })
})
