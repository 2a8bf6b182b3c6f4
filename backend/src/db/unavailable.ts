/** The database cannot be reached (stopped, restarting, out of connections); the request may be retried. */
export class DatabaseUnavailable extends Error {
  override name = 'DatabaseUnavailable'
  constructor(cause: unknown) {
    super('The database is unavailable', { cause })
  }
}

// Socket errors of a connection that cannot be made or was cut.
const SOCKET_CODES = new Set([
  'ECONNREFUSED',
  'ECONNRESET',
  'EPIPE',
  'ETIMEDOUT',
  'EHOSTUNREACH',
  'ENETUNREACH',
])

// SQLSTATEs of a server that shuts down, is starting, or takes no more connections.
const SERVER_STATES = new Set(['57P01', '57P02', '57P03', '53300'])

const CUT_CONNECTION = /^Connection terminated|timeout exceeded when trying to connect|is not queryable/

function isUnavailable(err: unknown): boolean {
  if (!(err instanceof Error)) return false
  const { code, syscall } = err as { code?: unknown; syscall?: unknown }
  if (typeof code !== 'string') return CUT_CONNECTION.test(err.message)
  // A Unix socket whose server is gone leaves no socket file to connect to.
  if (code === 'ENOENT') return syscall === 'connect'
  if (SOCKET_CODES.has(code) || SERVER_STATES.has(code) || code.startsWith('08')) return true
  return CUT_CONNECTION.test(err.message)
}

/** The error to raise for a failed database call: an outage becomes `DatabaseUnavailable`. */
export function databaseFailure(err: unknown): unknown {
  return isUnavailable(err) ? new DatabaseUnavailable(err) : err
}
