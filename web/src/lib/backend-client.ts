import { createClient } from '@supabase/supabase-js'
import type { Database } from './database.types'
import { BACKEND_URL, PUBLISHABLE_KEY } from './backend-settings'

// The library's defaults are relied on: session in local storage, automatic token refresh (also
// handed to realtime), a session carried in the address picked up at creation, implicit flow.
export const backendClient = createClient<Database>(BACKEND_URL, PUBLISHABLE_KEY, {
  auth: { flowType: 'implicit' },
})
