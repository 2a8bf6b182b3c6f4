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

export function corsMiddleware(config: BackendConfig): MiddlewareHandler {
  const origins = allowedOrigins(config)
  const allowOrigin = (origin: string) => (origins.has(origin) ? origin : null)
  const preflight = cors({
    origin: allowOrigin,
    allowMethods: ['GET', 'HEAD', 'POST', 'PUT', 'PATCH', 'DELETE', 'OPTIONS'],
    allowHeaders: ALLOW_HEADERS,
    exposeHeaders: EXPOSE_HEADERS,
    maxAge: 86400,
  })
  const exposed = EXPOSE_HEADERS.join(',')
  return async (c, next) => {
    if (c.req.method === 'OPTIONS') return preflight(c, next)
    await next()
    // Set on the answer's own headers: going through the context (as the preflight middleware
    // does) rebuilds every answer as a stream, which costs about a tenth of a request.
    const { headers } = c.res
    const origin = allowOrigin(c.req.header('origin') ?? '')
    if (origin) headers.set('Access-Control-Allow-Origin', origin)
    headers.set('Access-Control-Expose-Headers', exposed)
    headers.append('Vary', 'Origin')
  }
}
