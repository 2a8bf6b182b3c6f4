// A provider sign-in started here leaves a one-time marker; a callback carrying tokens is accepted
// only while it is pending, so a link made for someone else's account cannot sign this window in.
export const PENDING_SIGN_IN_KEY = 'auth-pending-sign-in'
export const PENDING_SIGN_IN_LIFETIME_MS = 10 * 60 * 1000

export function markSignInPending(now: number = Date.now()): void {
  localStorage.setItem(PENDING_SIGN_IN_KEY, String(now))
}

export function clearPendingSignIn(): void {
  localStorage.removeItem(PENDING_SIGN_IN_KEY)
}

/** Answers whether a sign-in started by this client is pending, and uses the marker up either way. */
export function consumePendingSignIn(now: number = Date.now()): boolean {
  const stored = localStorage.getItem(PENDING_SIGN_IN_KEY)
  clearPendingSignIn()
  if (stored === null) return false
  const startedAt = Number(stored)
  if (!Number.isFinite(startedAt)) return false
  const age = now - startedAt
  return age >= 0 && age <= PENDING_SIGN_IN_LIFETIME_MS
}
