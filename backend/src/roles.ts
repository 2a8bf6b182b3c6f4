// The roles a request runs as and who it runs for. Imports nothing, so the database layer and the
// request layers above it can share these without depending on each other.

export type CallerRole = 'anon' | 'authenticated' | 'service_role'

export const CALLER_ROLES: ReadonlySet<string> = new Set<CallerRole>([
  'anon',
  'authenticated',
  'service_role',
])

export interface Caller {
  role: CallerRole
  /** What the row rules read through auth.jwt() and auth.uid(). */
  claims: Record<string, unknown>
  userId: string | null
  token: string | null
}

// Claims are never changed once made; these are shared by every such caller.
const ANON_CLAIMS: Caller['claims'] = Object.freeze({ role: 'anon' })
const SERVICE_CLAIMS: Caller['claims'] = Object.freeze({ role: 'service_role' })

export function anonCaller(): Caller {
  return { role: 'anon', claims: ANON_CLAIMS, userId: null, token: null }
}

export function serviceCaller(): Caller {
  return { role: 'service_role', claims: SERVICE_CLAIMS, userId: null, token: null }
}
