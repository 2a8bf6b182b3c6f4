import type { QueryClient } from '@tanstack/react-query'
import { kanbanQueries } from '@/features/flows/api/flow-queries'
import { activeTimerOptions, flowTaskTimeTotalsOptions } from '@/features/time-tracking/time-tracking-queries'
import { workspaceQueries } from '@/features/workspaces/workspace-queries'
import { useAuthStore } from '@/stores/auth-store'

/**
 * Starts every read the board page draws from, all at once, under the keys its components read:
 * the flow's header, members, columns and tasks, the timers on its cards, and the workspace's flow
 * list once the address's workspace is known. Nothing waits for the frame or the board to mount
 * first, and what is already cached and fresh is not read again.
 */
export function prefetchBoard(cache: QueryClient, workspaceSlug: string, flowId: string): void {
  const userId = useAuthStore.getState().user?.id
  if (!userId) return
  // The tasks first: theirs is the longest answer, and the browser sends only a few requests to
  // one server at a time.
  void cache.prefetchQuery(kanbanQueries.flowTasks(flowId))
  void cache.prefetchQuery(kanbanQueries.columns(flowId))
  void cache.prefetchQuery(kanbanQueries.header(flowId))
  void cache.prefetchQuery(kanbanQueries.flowMembers(userId, flowId))
  void cache.prefetchQuery(activeTimerOptions(userId))
  void cache.prefetchQuery(flowTaskTimeTotalsOptions(flowId))
  void cache
    .ensureQueryData(workspaceQueries.bySlug(userId, workspaceSlug))
    .then((workspace) => workspace && cache.prefetchQuery(kanbanQueries.flows(userId, workspace.id)))
    // The workspace layout reads the same entry and shows its failure.
    .catch(() => {})
}
