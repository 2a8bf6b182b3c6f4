import type { BackendConfig } from '../context'

/** The address without query and fragment, which is what the allow list names. */
function base(address: string): string | null {
  try {
    const url = new URL(address)
    const cut = url.href.search(/[?#]/)
    const href = cut === -1 ? url.href : url.href.slice(0, cut)
    return href.replace(/\/+$/, '')
  } catch {
    return null
  }
}

export function isAllowedRedirect(config: BackendConfig, address: string): boolean {
  const target = base(address)
  if (target === null) return false
  return config.redirectAllowList.some((entry) => {
    if (entry.endsWith('*')) return target.startsWith(entry.slice(0, -1))
    return base(entry) === target
  })
}

/** The caller's return address when the allow list holds it, else the site address. */
export function returnAddress(config: BackendConfig, requested: string | undefined | null): string {
  if (requested && isAllowedRedirect(config, requested)) return requested
  return config.siteUrl
}

/** Where an e-mail link points: the allowed confirmation page, else the site's own. */
export function confirmationPage(config: BackendConfig, requested: string | undefined | null): string {
  const address = returnAddress(config, requested)
  const path = base(address)
  if (path && path.endsWith('/auth/confirm')) return address
  return `${config.siteUrl}/auth/confirm`
}

/** Adds fields to an address's query, keeping the fields it has. */
export function withQuery(address: string, fields: Record<string, string>): string {
  const url = new URL(address)
  for (const [name, value] of Object.entries(fields)) url.searchParams.set(name, value)
  return url.href
}

/** Puts fields into an address's fragment, replacing any fragment it had. */
export function withFragment(address: string, fields: Record<string, string>): string {
  const url = new URL(address)
  url.hash = new URLSearchParams(fields).toString()
  return url.href
}
