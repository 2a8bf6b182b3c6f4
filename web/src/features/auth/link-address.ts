// What a sign-in link carried when the page was opened on one of the sign-in pages. The address
// is emptied of it at once, before the backend client or the router reads it, so no token stays in
// the address bar or the history and only the page that belongs to the address, taking the captured
// fields once, decides whether the link signs anyone in.

export const AUTH_LINK_PAGES = ['/auth/callback', '/auth/confirm'] as const
export type AuthLinkPage = (typeof AUTH_LINK_PAGES)[number]

export interface LinkAddress {
  query: URLSearchParams
  fragment: URLSearchParams
}

function pageOf(pathname: string): AuthLinkPage | null {
  const path = pathname.replace(/\/+$/, '')
  return AUTH_LINK_PAGES.find((page) => page === path) ?? null
}

let captured: { page: AuthLinkPage; address: LinkAddress } | null = null

/** Reads the link out of the page address and replaces the history entry by one without it. */
export function captureLinkAddress(
  location: Location = window.location,
  history: History = window.history,
): void {
  const page = pageOf(location.pathname)
  if (!page) return
  const query = new URLSearchParams(location.search)
  const fragment = new URLSearchParams(location.hash.replace(/^#/, ''))
  if ([...query.keys()].length === 0 && [...fragment.keys()].length === 0) return
  captured = { page, address: { query, fragment } }
  history.replaceState(history.state, '', location.pathname)
}

/** The link captured at page load for this page, handed out once. */
export function takeCapturedLink(page: AuthLinkPage): LinkAddress | null {
  if (captured?.page !== page) return null
  const { address } = captured
  captured = null
  return address
}

/** A field counts as present when it is non-empty (and, where asked, not the text "null"). */
export function presentValue(value: unknown, nullTextIsNone = false): string | null {
  if (value === null || value === undefined) return null
  const text = typeof value === 'string' ? value : typeof value === 'object' ? null : String(value)
  if (!text) return null
  if (nullTextIsNone && text === 'null') return null
  return text
}

if (typeof window !== 'undefined') captureLinkAddress()
