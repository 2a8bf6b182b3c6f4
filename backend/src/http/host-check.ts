import type { MiddlewareHandler } from 'hono'
import type { AppContext } from '../context'

const WILDCARD_HOSTS = new Set(['0.0.0.0', '::'])

/** The Host values this backend answers to: its own address and the loopback names, with its port. */
function servedHosts(ctx: AppContext): Set<string> {
  const port = new URL(ctx.publicUrl).port || '80'
  const names = new Set(['127.0.0.1', 'localhost'])
  const own = ctx.config.host.toLowerCase()
  if (!WILDCARD_HOSTS.has(own)) names.add(own.includes(':') ? `[${own}]` : own)
  const hosts = new Set<string>()
  for (const name of names) {
    hosts.add(`${name}:${port}`)
    if (port === '80') hosts.add(name)
  }
  return hosts
}

const cache = new WeakMap<AppContext, { publicUrl: string; hosts: Set<string> }>()

/**
 * Whether a request's Host names this backend. A page on another name that resolves to this
 * machine (DNS rebinding) sends that other name and is turned away.
 */
export function hostAllowed(host: string | undefined, ctx: AppContext): boolean {
  if (!host) return false
  let entry = cache.get(ctx)
  if (!entry || entry.publicUrl !== ctx.publicUrl) {
    entry = { publicUrl: ctx.publicUrl, hosts: servedHosts(ctx) }
    cache.set(ctx, entry)
  }
  return entry.hosts.has(host.toLowerCase())
}

export const MISDIRECTED_MESSAGE = 'This backend does not serve the host named in the request'

/** The answer's body (421) to a request whose Host is not this backend. */
export const MISDIRECTED_BODY = { code: 'misdirected_request', message: MISDIRECTED_MESSAGE }

export function hostCheck(ctx: AppContext): MiddlewareHandler {
  return async (c, next) => {
    if (!hostAllowed(c.req.header('host'), ctx)) {
      return c.json(MISDIRECTED_BODY, 421)
    }
    await next()
  }
}
