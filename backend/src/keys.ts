import { randomBytes } from 'node:crypto'
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Keys } from './context'

export const SECRETS_DIR = 'secrets'

/** Reads a secret file, creating it with fresh random content (mode 0600) on first use. */
function secretFile(dir: string, name: string, create: () => string): string {
  const path = join(dir, name)
  try {
    return readFileSync(path, 'utf8').trim()
  } catch (err) {
    if ((err as NodeJS.ErrnoException).code !== 'ENOENT') throw err
  }
  const value = create()
  writeFileSync(path, value + '\n', { mode: 0o600, flag: 'wx' })
  return value
}

export function serviceKeyPath(dataDir: string): string {
  return join(dataDir, SECRETS_DIR, 'service-key')
}

/** The signing secret and service key live in the data folder, generated on first start. */
export function loadOrCreateKeys(dataDir: string, publishableKey: string): Keys {
  const dir = join(dataDir, SECRETS_DIR)
  mkdirSync(dir, { recursive: true, mode: 0o700 })
  const jwtSecret = secretFile(dir, 'jwt-secret', () => randomBytes(48).toString('base64url'))
  const serviceKey = secretFile(
    dir,
    'service-key',
    () => 'sb_secret_' + randomBytes(24).toString('base64url'),
  )
  return { publishableKey, serviceKey, jwtSecret: new TextEncoder().encode(jwtSecret) }
}

/** The private cluster's superuser password, for tools that connect over the loopback port. */
export function loadOrCreateDatabasePassword(dataDir: string): { password: string; path: string } {
  const dir = join(dataDir, SECRETS_DIR)
  mkdirSync(dir, { recursive: true, mode: 0o700 })
  return {
    password: secretFile(dir, 'db-password', () => randomBytes(18).toString('base64url')),
    path: join(dir, 'db-password'),
  }
}

/** Keys for a throwaway instance that keeps nothing on disk. */
export function ephemeralKeys(publishableKey: string): Keys {
  return {
    publishableKey,
    serviceKey: 'sb_secret_' + randomBytes(24).toString('base64url'),
    jwtSecret: new TextEncoder().encode(randomBytes(48).toString('base64url')),
  }
}
