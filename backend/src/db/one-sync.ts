import pg from 'pg'
import { isPrepared, notePrepared, prepareValue } from './pg-internals'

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
 * The callback gets each statement's result, in order, once the transaction has ended. At most one
 * statement is named: pg notes a statement as prepared under the query's own name.
 */
export class OneSync extends pg.Query {
  constructor(
    private readonly statements: Statement[],
    callback: (err: Error | undefined, results: pg.QueryResult[]) => void,
  ) {
    const named = statements.filter((s) => s.name !== undefined)
    if (named.length > 1) throw new Error('one round trip prepares at most one named statement')
    // pg notes the query's text as the named statement's, and checks it on each later use.
    const text = named[0]?.text ?? statements.map((s) => s.text).join(';\n')
    super({ text, name: named[0]?.name }, callback as never)
  }

  override submit = (connection: pg.Connection): void => {
    const { stream } = connection
    stream.cork()
    try {
      for (const s of this.statements) {
        const name = s.name ?? ''
        if (s.name === undefined || !isPrepared(connection, name)) {
          connection.parse({ text: s.text, name, types: [] }, true)
          if (s.name !== undefined) notePrepared(connection, name, s.text)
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

/** Runs `statements` as one implicit transaction on `client`, in one round trip. */
export function inOneSync(client: pg.ClientBase, statements: Statement[]): Promise<pg.QueryResult[]> {
  return new Promise((resolve, reject) => {
    // With one statement pg hands back its result alone, with more a list of them.
    void client.query(
      new OneSync(statements, (err, results) => {
        if (err) reject(err)
        else resolve(Array.isArray(results) ? results : [results])
      }),
    )
  })
}
