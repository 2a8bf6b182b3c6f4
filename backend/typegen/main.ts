// Regenerates web/src/lib/database.types.ts from the migrations in backend/schema/, applied to a
// throwaway database, so the web app's queries are typed by the tables they read.
import { writeFileSync } from 'node:fs'
import { relative } from 'node:path'
import { Database } from '../src/db/database'
import { adminConnectionString, startTestCluster } from '../testing/cluster'
import { DATABASE_TYPES_FILE, generateDatabaseTypes } from './generate'

const cluster = await startTestCluster()
try {
  const db = new Database({
    connectionString: adminConnectionString(cluster.info, cluster.info.template),
    max: 1,
  })
  try {
    const text = await db.asOwner((client) => generateDatabaseTypes(client))
    writeFileSync(DATABASE_TYPES_FILE, text)
    console.log(`wrote ${relative(process.cwd(), DATABASE_TYPES_FILE)}`)
  } finally {
    await db.close()
  }
} finally {
  await cluster.stop()
}
