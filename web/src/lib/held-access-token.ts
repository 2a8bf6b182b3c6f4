import type { AuthClient, Session } from '@supabase/auth-js'

type Auth = Pick<InstanceType<typeof AuthClient>, 'onAuthStateChange' | 'getSession'>

// A token with less than this left is asked of the client, which refreshes it first (it refreshes
// on its own a minute and a half before the end).
export const FRESH_FOR_MS = 2 * 60_000

export interface HeldAccessToken {
  /**
   * The access token to sign a request with: the one of the session the client last reported while
   * it is fresh, else the client's own answer. Asking the client takes its lock, which the browser
   * grants through another process and, while the page loads, after a wait; a page's first reads ask
   * several times at once.
   */
  token: () => Promise<string | null>
  /** The last reported session's token as it is, for a page that is closing and cannot wait. */
  current: () => string | null
}

export function heldAccessToken(auth: Auth, now: () => number = Date.now): HeldAccessToken {
  let held: Session | null = null
  auth.onAuthStateChange((_event, session) => {
    held = session
  })
  return {
    token: async () => {
      if (held?.expires_at && held.expires_at * 1000 - now() > FRESH_FOR_MS) return held.access_token
      const { data } = await auth.getSession()
      return data.session?.access_token ?? null
    },
    current: () => held?.access_token ?? null,
  }
}
