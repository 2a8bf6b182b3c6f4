import pg from 'pg'

export interface Statement {
  text: string
  values: unknown[]
}

// What pg turns each parameter into on the wire (dates, arrays, buffers), as for its own queries.
const { prepareValue } = (pg as unknown as { utils: { prepareValue: (value: unknown) => string | null } })
  .utils

/**
 * Statements sent behind one another and closed by a single Sync: the server runs them as one
 * implicit transaction that commits at the Sync, or rolls back if any fails, and skips every
 * statement behind a failed one. So one write, one answer and no BEGIN or COMMIT of their own.
 * The callback gets each statement's result, in order, once the transaction has ended.
 */
export class OneSync extends pg.Query {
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
        connection.parse({ text: s.text, name: '', types: [] }, true)
        connection.bind(
          { portal: '', statement: '', values: s.values as string[], valueMapper: prepareValue },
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
