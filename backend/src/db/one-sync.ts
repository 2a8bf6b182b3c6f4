import pg from 'pg'
import { forgetPrepared, isPrepared, notePrepared, prepareValue } from './pg-internals'

export interface Statement {
  text: string
  values: unknown[]
  /** Prepared once per connection under this name, and only bound after that. */
  name?: string
}

/**
 * Statements sent behind one another and closed by a single Sync: the server runs them as one
 * implicit transaction that commits at the Sync, or rolls back if any fails, and skips every
 * statement behind a failed one. So one write, one answer and no BEGIN or COMMIT of their own.
 * The callback gets each statement's result, in order, once the transaction has ended. Named
 * statements are prepared on their first use on a connection and only bound after that.
 */
export class OneSync extends pg.Query {
  /** Names first prepared by this round trip: a failure may have skipped their preparing. */
  readonly preparing: string[] = []

  constructor(
    private readonly statements: Statement[],
    callback: (err: Error | undefined, results: pg.QueryResult[]) => void,
  ) {
    super({ text: statements.map((s) => s.text).join(';\n') }, callback as never)
  }

  override submit = (connection: pg.Connection): void => {
    const { stream } = connection
    stream.cork()
    try {
      for (const s of this.statements) {
        const name = s.name ?? ''
        if (s.name === undefined || !isPrepared(connection, name)) {
          connection.parse({ text: s.text, name, types: [] }, true)
          if (s.name !== undefined) {
            notePrepared(connection, name, s.text)
            this.preparing.push(name)
          }
        }
        connection.bind(
          { portal: '', statement: name, values: s.values as string[], valueMapper: prepareValue },
          true,
        )
        connection.describe({ type: 'P', name: '' }, true)
        connection.execute({ portal: '' }, true)
      }
      connection.sync()
    } finally {
      stream.uncork()
    }
  }
}

/**
 * After a failed round trip, forgets the statements it prepared that the server does not hold: a
 * statement behind the failure was skipped, its name still free.
 */
async function settlePrepared(client: pg.Client, names: string[]): Promise<void> {
  const { rows } = await client.query<{ name: string }>(
    'select name from pg_prepared_statements where name = any ($1)',
    [names],
  )
  const held = new Set(rows.map((r) => r.name))
  for (const name of names) if (!held.has(name)) forgetPrepared(client.connection, name)
}

/** Runs `statements` as one implicit transaction on `client`, in one round trip. */
export async function inOneSync(client: pg.Client, statements: Statement[]): Promise<pg.QueryResult[]> {
  let query!: OneSync
  try {
    return await new Promise((resolve, reject) => {
      query = new OneSync(statements, (err, results) => {
        if (err) reject(err)
        else resolve(Array.isArray(results) ? results : [results])
      })
      // With one statement pg hands back its result alone, with more a list of them.
      void client.query(query)
    })
  } catch (err) {
    // A connection that cannot answer this is dropped by its pool anyway.
    if (query.preparing.length > 0) await settlePrepared(client, query.preparing).catch(() => undefined)
    throw err
  }
}
