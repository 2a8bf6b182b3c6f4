import type { AuthChangeEvent } from '@supabase/auth-js'
import { createClient } from '@supabase/supabase-js'
import { backendAuth, sessionToken } from './backend-auth'
import type { Database } from './database.types'
import { BACKEND_URL, PUBLISHABLE_KEY } from './backend-settings'
import { fetchTakingEarlyReads } from './early-reads'

// Tables, realtime, storage and functions, all signed with the page's one session. The client is
// given that session's tokens instead of a session of its own (which would be a second auth client
// on the same stored session), so requests without a session use the publishable key as before,
// and `auth` is that same session. A read the page's inline script started is taken, not sent again.
export const backendClient = createClient<Database>(BACKEND_URL, PUBLISHABLE_KEY, {
  accessToken: sessionToken.token,
  global: { fetch: fetchTakingEarlyReads },
})
backendClient.auth = backendAuth

// What the library does for a client with its own session: hand realtime each new access token.
let handedToken: string | undefined
backendAuth.onAuthStateChange((event: AuthChangeEvent, session) => {
  const token = session?.access_token
  if ((event === 'TOKEN_REFRESHED' || event === 'SIGNED_IN') && token !== handedToken) {
    handedToken = token
    void backendClient.realtime.setAuth(token)
  } else if (event === 'SIGNED_OUT') {
    void backendClient.realtime.setAuth()
    handedToken = undefined
  }
})
