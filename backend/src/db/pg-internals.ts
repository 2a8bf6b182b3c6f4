import pg from 'pg'

// The parts of pg that pg documents nowhere and one-sync.ts drives the protocol with, in one place.
// pg is pinned to an exact version for them, and pg-internals.test.ts fails if a release moves them.

/** What pg notes of a connection's prepared statements, and checks before its own named queries. */
interface StatementNotes {
  parsedStatements: Record<string, string>
  submittedNamedStatements: Record<string, string>
}

function statementNotes(connection: pg.Connection): StatementNotes {
  const notes = connection as unknown as Partial<StatementNotes>
  if (typeof notes.parsedStatements !== 'object' || typeof notes.submittedNamedStatements !== 'object')
    throw new Error("pg no longer notes a connection's prepared statements where this backend reads them")
  return notes as StatementNotes
}

/** Whether pg has prepared, or sent for preparing, the statement of that name on the connection. */
export function isPrepared(connection: pg.Connection, name: string): boolean {
  const notes = statementNotes(connection)
  return notes.parsedStatements[name] !== undefined || notes.submittedNamedStatements[name] !== undefined
}

/** Notes a statement sent for preparing, as pg's own named queries do, so neither prepares it again. */
export function notePrepared(connection: pg.Connection, name: string, text: string): void {
  statementNotes(connection).submittedNamedStatements[name] = text
}

/** Forgets a statement sent for preparing that the server never prepared, so it is sent again. */
export function forgetPrepared(connection: pg.Connection, name: string): void {
  const notes = statementNotes(connection)
  delete notes.parsedStatements[name]
  delete notes.submittedNamedStatements[name]
}

const utils = (pg as unknown as { utils?: { prepareValue?: unknown } }).utils
if (typeof utils?.prepareValue !== 'function')
  throw new Error('pg no longer exports the value conversion of its own queries')

/** What pg turns a parameter into on the wire (dates, arrays, buffers), as for its own queries. */
export const prepareValue = utils.prepareValue as (value: unknown) => string | null
