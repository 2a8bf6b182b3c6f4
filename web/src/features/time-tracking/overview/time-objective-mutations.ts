import { useMutation, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { useWorkspaceStore } from '@/stores/workspace'
import { useUserId } from '@/stores/signed-in-user'
import type { TimeObjective } from './homepage-time-queries'
import { timeObjectiveKeys } from './homepage-time-keys'

export type GoalColumns = Partial<
  Pick<TimeObjective, 'daily_goal_minutes' | 'weekly_goal_minutes' | 'monthly_goal_minutes'>
>

export const NO_USER_OR_WORKSPACE = 'User or workspace not available'

/** Sets some of the user's goals in the current workspace; the row's other goals stay as they are. */
export function useUpsertTimeObjective() {
  const cache = useQueryClient()
  const userId = useUserId()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  return useMutation({
    mutationFn: async (goals: GoalColumns): Promise<TimeObjective> => {
      if (!userId || !workspaceId) throw new Error(NO_USER_OR_WORKSPACE)
      return changedRow(
        backendClient
          .from('kb_time_objectives')
          .upsert(
            { user_id: userId, workspace_id: workspaceId, ...goals },
            { onConflict: 'user_id,workspace_id' },
          )
          .select()
          .single(),
        'saveTimeGoal',
      )
    },
    onSuccess: (row) => {
      cache.setQueryData(timeObjectiveKeys.of(userId, workspaceId), row)
      return cache.invalidateQueries({ queryKey: timeObjectiveKeys.of(userId, workspaceId) })
    },
  })
}
