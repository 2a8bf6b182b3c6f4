import type { QueryClient } from '@tanstack/react-query'
import { kanbanQueries } from '@/features/flows/api/flow-queries'
import { workspaceQueries } from '@/features/workspaces/workspace-queries'
import { useAuthStore } from '@/stores/auth-store'

/**
 * Starts the home's list of assigned tasks with the navigation, under the key the home reads, so
 * the list does not wait for the page's code to load first.
 */
export function prefetchHome(cache: QueryClient, workspaceSlug: string): void {
  const userId = useAuthStore.getState().user?.id
  if (!userId) return
  void cache
    .ensureQueryData(workspaceQueries.bySlug(userId, workspaceSlug))
    .then(
      (workspace) => workspace && cache.prefetchQuery(kanbanQueries.myAssignedTasks(userId, workspace.id)),
    )
    // The workspace layout reads the same entry and shows its failure.
    .catch(() => {})
}
