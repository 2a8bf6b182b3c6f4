import { AuthClient } from '@supabase/auth-js'
import { BACKEND_SESSION_STORAGE_KEY, BACKEND_URL, PUBLISHABLE_KEY } from './backend-settings'
import { heldAccessToken } from './held-access-token'

// The one session of the page, set up as the backend client library sets up its own (same address,
// storage key, headers and defaults), so a session stored by either is found by the other. It is
// created on its own because the sign-in screen needs nothing else of the library: the full client
// (lib/backend-client) is loaded with the first table read and takes this instance as its `auth`.
// The defaults are relied on: session in local storage, automatic token refresh, a session carried
// in the address picked up at creation; the flow is the implicit one.
const base = new URL(BACKEND_URL.endsWith('/') ? BACKEND_URL : `${BACKEND_URL}/`)

export const backendAuth = new AuthClient({
  url: new URL('auth/v1', base).href,
  headers: { Authorization: `Bearer ${PUBLISHABLE_KEY}`, apikey: PUBLISHABLE_KEY },
  storageKey: BACKEND_SESSION_STORAGE_KEY,
  autoRefreshToken: true,
  persistSession: true,
  detectSessionInUrl: true,
  flowType: 'implicit',
  hasCustomAuthorizationHeader: false,
})

/** What the table client signs requests with; it follows the session from the start on. */
export const sessionToken = heldAccessToken(backendAuth)
