import type { QueryClient } from '@tanstack/react-query'
import { getPeriodRange } from '@/features/time-tracking/periods'
import { teamSummaryOptions } from '@/features/time-tracking/team/team-timesheet-queries'
import { useTeamTimesheetStore } from '@/features/time-tracking/team/team-timesheet-store'
import { workspaceQueries } from '@/features/workspaces/workspace-queries'
import { useAuthStore } from '@/stores/auth-store'

/**
 * Starts the team page's one read, the chosen period's summary, under the key the page reads, so
 * it travels while the page's code loads instead of after it.
 */
export function prefetchTeamTimesheets(cache: QueryClient, workspaceSlug: string): void {
  const userId = useAuthStore.getState().user?.id
  if (!userId) return
  const { selectedDate, viewMode, selectedFlowId } = useTeamTimesheetStore.getState()
  const range = getPeriodRange(selectedDate, viewMode)
  void cache
    .ensureQueryData(workspaceQueries.bySlug(userId, workspaceSlug))
    .then(
      (workspace) =>
        workspace && cache.prefetchQuery(teamSummaryOptions(workspace.id, range, selectedFlowId)),
    )
    // The guard and the page read the same entries and show their failures.
    .catch(() => {})
}
