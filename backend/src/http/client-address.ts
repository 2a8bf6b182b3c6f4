import { getConnInfo } from '@hono/node-server/conninfo'
import type { Context } from 'hono'

/**
 * The address a request came from, as its socket sees it. Forwarding headers are not read:
 * nothing stands in front of this server, and a caller could write any address into them.
 */
export function socketAddress(socket: { remoteAddress?: string }): string {
  return socket.remoteAddress ?? 'unknown'
}

/** The address of a request served through the app's routes. */
export function clientAddress(c: Context): string {
  return socketAddress({ remoteAddress: getConnInfo(c).remote.address })
}
