import type { QueryClient } from '@tanstack/react-query'
import { clearUserStores } from '@/lib/user-store'
import { useAuthStore } from '@/stores/auth-store'

/**
 * Empties everything kept for one user whenever the signed-in user's id changes away from a user
 * (sign-out, or another account signing in in the same window), so nothing of one reaches the next.
 * The first restore of a session (nobody → someone) keeps the stored current workspace.
 */
export function installUserSwitchCleanup(cache: QueryClient): () => void {
  return useAuthStore.subscribe((state, previous) => {
    const before = previous.user?.id ?? null
    const after = state.user?.id ?? null
    if (before === null || before === after) return
    cache.clear()
    clearUserStores()
  })
}
