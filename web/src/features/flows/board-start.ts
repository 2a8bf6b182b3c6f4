import {
  BACKEND_SESSION_STORAGE_KEY,
  BACKEND_URL,
  PUBLISHABLE_KEY,
  sessionStoredIn,
} from '@/lib/backend-settings'
import { startEarlyRead } from '@/lib/early-reads'
import { FRESH_FOR_MS } from '@/lib/held-access-token'
import { whenParsed } from '@/lib/when-parsed'
import { flowTasksAddress } from './api/flow-tasks-read'

// A signed-in start at a board's address waits longest for the board's tasks and for the code of its
// pages, which the entry script would ask for only once it has run. The page's inline script asks
// for both at once: the tasks under the stored session, the code through the preload links that
// the page carries in a template (vite/pre-paint.ts writes it).

const BOARD_PATH =
  /^\/[^/]+\/flow\/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\/kanban\/?$/i
/** Marks the template of the board's preload links. */
const BOARD_MODULES_ATTRIBUTE = 'data-board-modules'

type StartAddress = Pick<Location, 'pathname' | 'search' | 'hash'>

const boardFlowId = (address: StartAddress) => BOARD_PATH.exec(address.pathname)?.[1]

/**
 * The stored session's access token while it is fresh enough for the backend client to sign with
 * it as it is; none where the address carries a session of its own, which the client takes instead.
 */
function storedToken(address: StartAddress, storage: Storage, now: number): string | null {
  const carried = [address.search, address.hash.replace(/^#/, '')].some((fields) =>
    new URLSearchParams(fields).has('access_token'),
  )
  if (carried) return null
  const session = JSON.parse(storage.getItem(BACKEND_SESSION_STORAGE_KEY) ?? 'null') as {
    access_token?: unknown
    expires_at?: unknown
  } | null
  if (typeof session?.access_token !== 'string' || typeof session.expires_at !== 'number') return null
  return session.expires_at * 1000 - now > FRESH_FOR_MS ? session.access_token : null
}

/** Starts the tasks read of the board the address names, for a start with a fresh stored session. */
export function startEarlyBoardRead(address: StartAddress, storage: Storage, now = Date.now()): void {
  const flowId = boardFlowId(address)
  if (!flowId) return
  const token = storedToken(address, storage, now)
  if (!token) return
  startEarlyRead(flowTasksAddress(BACKEND_URL, flowId), token, {
    apikey: PUBLISHABLE_KEY,
    'Accept-Profile': 'public',
  })
}

/**
 * Puts the board's preload links in the head once the parser has put in their template, on a
 * signed-in start at a board's address; the template is dropped on any other start.
 */
export function preloadBoardModulesWhenParsed(doc: Document, address: StartAddress, storage: Storage): void {
  const template = () => doc.querySelector<HTMLTemplateElement>(`template[${BOARD_MODULES_ATTRIBUTE}]`)
  whenParsed(
    doc,
    () => template() !== null || doc.body !== null,
    () => {
      const found = template()
      if (!found) return
      found.remove()
      if (boardFlowId(address) && sessionStoredIn(storage))
        doc.head.append(doc.importNode(found.content, true))
    },
  )
}

/** The board's tasks read, for this page; storage the browser refuses leaves it to the app. */
export function startEarlyBoardReadHere(): void {
  try {
    startEarlyBoardRead(location, localStorage)
  } catch {
    // The app asks for the board's tasks itself.
  }
}

/** The board's code, for this page; storage the browser refuses leaves it to the app. */
export function preloadBoardModulesHere(): void {
  try {
    preloadBoardModulesWhenParsed(document, location, localStorage)
  } catch {
    // The app asks for the board's code itself.
  }
}
