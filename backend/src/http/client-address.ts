import { getConnInfo } from '@hono/node-server/conninfo'
import type { Context } from 'hono'

/**
 * The address the request came from, as the socket sees it. Forwarding headers are not read:
 * nothing stands in front of this server, and a caller could write any address into them.
 */
export function clientAddress(c: Context): string {
  return getConnInfo(c).remote.address ?? 'unknown'
}
