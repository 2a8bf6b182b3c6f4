import type { QueryClient } from '@tanstack/react-query'
import { clearDrafts } from '@/features/chat/composer/draft-store'
import { useAuthStore } from '@/stores/auth-store'
import { useOpenTaskTabsStore } from '@/stores/open-task-tabs'
import { useShortcutStore } from '@/stores/shortcut-store'
import { useWorkspaceStore } from '@/stores/workspace'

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
    useWorkspaceStore.getState().clearData()
    useShortcutStore.getState().clearStore()
    // The tabs name the previous user's tasks.
    useOpenTaskTabsStore.setState({ openTabs: {} })
    // Unsent messages are the previous user's words.
    clearDrafts()
  })
}
