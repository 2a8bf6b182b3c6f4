import { cors } from 'hono/cors'
import type { MiddlewareHandler } from 'hono'
import type { BackendConfig } from '../context'

export const DESKTOP_SHELL_ORIGIN = 'tarmelo-app://localhost'

const ALLOW_HEADERS = [
  'authorization',
  'apikey',
  'content-type',
  'prefer',
  'range',
  'accept-profile',
  'content-profile',
  'x-client-info',
  'x-upsert',
  'x-supabase-api-version',
  'cache-control',
  'x-region',
]

const EXPOSE_HEADERS = [
  'Content-Range',
  'Content-Length',
  'Content-Type',
  'Content-Location',
  'Content-Disposition',
  'Preference-Applied',
  'Location',
  'ETag',
  'Last-Modified',
  'X-Supabase-Api-Version',
  'X-Relay-Error',
  // The page keeps its offset to the server's clock, which stamps timers' starts.
  'Date',
]

/** The web app's origins (its site and return addresses) and the desktop shell's; no other page. */
export function allowedOrigins(config: BackendConfig): Set<string> {
  const origins = new Set<string>([DESKTOP_SHELL_ORIGIN])
  for (const address of [config.siteUrl, ...config.redirectAllowList]) {
    try {
      const url = new URL(address.replace(/\*+$/, ''))
      if (url.protocol === 'http:' || url.protocol === 'https:') origins.add(url.origin)
    } catch {
      // not an address with an origin (a custom scheme)
    }
  }
  return origins
}

/** The CORS headers of an answer that is not a preflight, for a request from `origin`. */
export function corsAnswerHeaders(
  config: BackendConfig,
): (origin: string | undefined) => Record<string, string> {
  const origins = allowedOrigins(config)
  const exposed = EXPOSE_HEADERS.join(',')
  const others = { 'Access-Control-Expose-Headers': exposed, Vary: 'Origin' }
  return (origin) =>
    origin !== undefined && origins.has(origin)
      ? { 'Access-Control-Allow-Origin': origin, ...others }
      : others
}

export function corsMiddleware(config: BackendConfig): MiddlewareHandler {
  const origins = allowedOrigins(config)
  const preflight = cors({
    origin: (origin: string) => (origins.has(origin) ? origin : null),
    allowMethods: ['GET', 'HEAD', 'POST', 'PUT', 'PATCH', 'DELETE', 'OPTIONS'],
    allowHeaders: ALLOW_HEADERS,
    exposeHeaders: EXPOSE_HEADERS,
    maxAge: 86400,
  })
  const answerHeaders = corsAnswerHeaders(config)
  return async (c, next) => {
    if (c.req.method === 'OPTIONS') return preflight(c, next)
    await next()
    // Set on the answer's own headers: going through the context (as the preflight middleware
    // does) rebuilds every answer as a stream, which costs about a tenth of a request.
    const { headers } = c.res
    for (const [name, value] of Object.entries(answerHeaders(c.req.header('origin')))) {
      if (name === 'Vary') headers.append(name, value)
      else headers.set(name, value)
    }
  }
}
