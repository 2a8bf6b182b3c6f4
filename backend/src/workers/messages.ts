import type { BackendConfig, Keys } from '../context'
import type { Change } from '../realtime/change-source'

/** What a server process needs to start: everything the primary knows, the secrets as text. */
export interface WorkerSettings {
  config: BackendConfig
  keys: { publishableKey: string; serviceKey: string; jwtSecret: string }
  databaseUrl: string
  poolSize: number
  /** Folders of server-side functions to serve (default: backend/functions/). */
  functionDirs?: string[]
  upkeep: boolean
}

export type ToWorker =
  | { type: 'start'; settings: WorkerSettings }
  | { type: 'changes'; seq: number; changes: Change[] }
  | { type: 'stop' }

export type FromWorker =
  /** The process listens for messages (it loads its modules after it comes up). */
  | { type: 'ready' }
  | { type: 'listening'; url: string }
  | { type: 'failed'; message: string }
  | { type: 'delivered'; seq: number }

export function keysToText(keys: Keys): WorkerSettings['keys'] {
  return { ...keys, jwtSecret: Buffer.from(keys.jwtSecret).toString('base64') }
}

export function keysFromText(keys: WorkerSettings['keys']): Keys {
  return { ...keys, jwtSecret: new Uint8Array(Buffer.from(keys.jwtSecret, 'base64')) }
}
