import type { BackendConfig } from '../context'
import type { CallerOptions } from '../db/database'
import type { Caller } from '../roles'

/**
 * How a REST request shares the database with everyone else. A caller's filters, embeds and
 * procedures decide what its statements cost, so they stop after the REST limit (2 s unless
 * configured): far above what the app's requests take (tens of milliseconds), and short enough
 * that a caller holding its share of the pool gives a connection back at least that often. Each
 * signed-in user, and each address for anonymous calls, holds at most its share of the pool at
 * once; the rest queue in turn. The service key is the backend's own and keeps neither rule.
 */
export function restSharing(address: string, caller: Caller, config: BackendConfig): CallerOptions {
  if (caller.role === 'service_role') return {}
  const shareKey = caller.userId !== null ? `user:${caller.userId}` : `address:${address}`
  return { statementLimitMs: config.restStatementTimeoutMs, shareKey }
}
