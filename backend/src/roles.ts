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

export function anonCaller(): Caller {
  return { role: 'anon', claims: { role: 'anon' }, userId: null, token: null }
}

export function serviceCaller(): Caller {
  return { role: 'service_role', claims: { role: 'service_role' }, userId: null, token: null }
}
