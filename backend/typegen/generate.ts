import { resolve } from 'node:path'
import type pg from 'pg'
import * as prettier from 'prettier'
import { EXPOSED_SCHEMA } from '../src/rest/schema/cache'
import { readTypeCatalog } from './catalog'
import { renderDatabaseTypes } from './render'

/** Where the web app's backend client takes its row types from. */
export const DATABASE_TYPES_FILE = resolve(import.meta.dirname, '../../web/src/lib/database.types.ts')

/** The row types of the exposed schema of a migrated database, formatted as the repository's files are. */
export async function generateDatabaseTypes(
  client: pg.ClientBase,
  file = DATABASE_TYPES_FILE,
): Promise<string> {
  const source = renderDatabaseTypes(await readTypeCatalog(client, EXPOSED_SCHEMA))
  const options = await prettier.resolveConfig(file)
  return prettier.format(source, { ...options, filepath: file })
}
