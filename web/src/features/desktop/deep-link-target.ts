// Turns a "tarmelo://" address the operating system started us with into an in-app route. The
// address is split here rather than by the engine's URL parser, whose host and path for schemes it
// does not know differ between engines.

/** The only in-app pages a link may open: the two sign-in link pages. */
export const DEEP_LINK_TARGETS = ['/auth/callback', '/auth/confirm'] as const
export type DeepLinkPath = (typeof DEEP_LINK_TARGETS)[number]

/** Fragment fields moved into the search, in this order; `type` tells a reset link from a sign-in. */
export const CARRIED_FRAGMENT_FIELDS = [
  'access_token',
  'refresh_token',
  'token_type',
  'expires_in',
  'error',
  'error_description',
  'type',
] as const

export type DeepLinkTarget =
  | { kind: 'route'; path: DeepLinkPath; search: Record<string, string> }
  | { kind: 'unparsable' }
  | { kind: 'unknown-target' }

const SCHEME = 'tarmelo'
// scheme "://" authority path ["?" query] ["#" fragment]
const ADDRESS = /^([A-Za-z][A-Za-z0-9+.-]*):\/\/([^/?#]*)([^?#]*)(?:\?([^#]*))?(?:#(.*))?$/s

export function deepLinkTarget(text: string): DeepLinkTarget {
  const parts = ADDRESS.exec(text.trim())
  if (!parts) return { kind: 'unparsable' }
  const [, scheme, host, rawPath, query = '', fragment] = parts
  if (scheme!.toLowerCase() !== SCHEME) return { kind: 'unknown-target' }
  const path = `/${host!.toLowerCase()}${rawPath!.replace(/\/+$/, '')}`
  const target = DEEP_LINK_TARGETS.find((candidate) => candidate === path)
  if (!target) return { kind: 'unknown-target' }

  const search: Record<string, string> = {}
  // A name given twice keeps its last value.
  for (const [name, value] of new URLSearchParams(query)) search[name] = value
  if (fragment !== undefined) {
    const fields = new URLSearchParams(fragment)
    for (const name of CARRIED_FRAGMENT_FIELDS) {
      const value = fields.get(name)
      if (value) search[name] = value
    }
  }
  return { kind: 'route', path: target, search }
}
