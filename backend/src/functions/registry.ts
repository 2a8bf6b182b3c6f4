import { readdirSync } from 'node:fs'
import { resolve } from 'node:path'
import { pathToFileURL } from 'node:url'
import type { ServerFunction } from './define'

export const FUNCTIONS_DIR = resolve(import.meta.dirname, '../../functions')

const MODULE_FILE = /^([a-z][a-z0-9_]*)\.ts$/

function isServerFunction(value: unknown): value is ServerFunction {
  return typeof value === 'object' && value !== null && typeof (value as ServerFunction).handle === 'function'
}

/**
 * Every module of the given folders (backend/functions/ when none are named), by file name:
 * adding a function is adding its file (`kb_name.ts` with `export default defineFunction({...})`).
 * Functions that stand in for an outside service (AI answers, transcription, mail) answer
 * deterministically from their input, and the folder's README lists what each one does locally.
 */
export async function loadFunctions(dirs = [FUNCTIONS_DIR]): Promise<Map<string, ServerFunction>> {
  const registry = new Map<string, ServerFunction>()
  for (const dir of dirs) await loadFolder(dir, registry)
  return registry
}

async function loadFolder(dir: string, registry: Map<string, ServerFunction>): Promise<void> {
  for (const file of readdirSync(dir).sort()) {
    const match = MODULE_FILE.exec(file)
    if (!match || file.endsWith('.test.ts')) continue
    const module = (await import(pathToFileURL(resolve(dir, file)).href)) as { default?: unknown }
    if (!isServerFunction(module.default))
      throw new Error(`functions/${file} does not export a function definition`)
    registry.set(match[1]!, module.default)
  }
}
