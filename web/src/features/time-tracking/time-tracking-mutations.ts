import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import { noteServerTime } from '@/lib/server-clock'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { manualEntryTimes } from './manual-entry'
import { signedInUserId } from '@/stores/signed-in-user'
import {
  MANUAL_ENTRY_SELECT,
  NO_WORKSPACE_SELECTED,
  RUNNING_ENTRY_SELECT,
  type ManualTimeEntry,
  type RunningTimeEntry,
  type TimeEntry,
  type TimeEntryUpdates,
} from './time-entry-types'
import {
  HOMEPAGE_TIME_ROOT,
  TEAM_TIMESHEETS_ROOT,
  TIMESHEETS_ROOT,
  timeTrackingKeys,
} from './time-tracking-keys'

/** Every view of entries: the timers, the task totals, the timesheets and the home overview. */
function invalidateEntryViews(cache: QueryClient): Promise<unknown> {
  return Promise.all([
    cache.invalidateQueries({ queryKey: TIMESHEETS_ROOT }),
    cache.invalidateQueries({ queryKey: TEAM_TIMESHEETS_ROOT }),
    cache.invalidateQueries({ queryKey: timeTrackingKeys.all }),
    cache.invalidateQueries({ queryKey: HOMEPAGE_TIME_ROOT }),
  ])
}

export interface StartTimerInput {
  taskId: string
  flowId: string
}

/**
 * Starts a timer. The backend stamps the start, copies the rate and stops a timer still running
 * elsewhere (another window or device) in the same transaction.
 */
export function useStartTimer() {
  const cache = useQueryClient()
  const { t } = useTranslation()
  return useMutation({
    mutationFn: async ({ taskId, flowId }: StartTimerInput): Promise<RunningTimeEntry> => {
      signedInUserId()
      if (!useWorkspaceStore.getState().currentWorkspaceId) throw new Error(NO_WORKSPACE_SELECTED)
      const sentAt = Date.now()
      const { data, error } = await backendClient
        .rpc('kb_start_timer', { p_task_id: taskId, p_flow_id: flowId })
        .select(RUNNING_ENTRY_SELECT)
        .single()
      if (error) throw error
      // The start is the server's "now" while the request was out: the closest reading of its clock.
      const start = new Date(data.start_time).getTime()
      noteServerTime(start, start, sentAt, Date.now())
      return data
    },
    onSuccess: () => {
      const stopped = cache.getQueryData<RunningTimeEntry | null>(timeTrackingKeys.active)
      void Promise.all([
        cache.invalidateQueries({ queryKey: timeTrackingKeys.active }),
        stopped && cache.invalidateQueries({ queryKey: timeTrackingKeys.task(stopped.task_id) }),
        stopped && cache.invalidateQueries({ queryKey: timeTrackingKeys.flowTaskTotals(stopped.flow_id) }),
        stopped && cache.invalidateQueries({ queryKey: TIMESHEETS_ROOT }),
        stopped && cache.invalidateQueries({ queryKey: TEAM_TIMESHEETS_ROOT }),
        stopped && cache.invalidateQueries({ queryKey: HOMEPAGE_TIME_ROOT }),
      ])
    },
    onError: (error) => {
      console.error('Failed to start timer:', error)
      toast.error(t('timer.failedToStart'), { description: errorMessage(error) || t('errors.tryAgain') })
    },
  })
}

export type StoppedTimeEntry = TimeEntry & { taskId: string }

export function useStopTimer() {
  const cache = useQueryClient()
  const { t } = useTranslation()
  return useMutation({
    mutationFn: async (entryId: string): Promise<StoppedTimeEntry> => {
      const read = await backendClient.from('kb_time_entries').select('task_id').eq('id', entryId).single()
      if (read.error) throw read.error
      // The backend ends a running entry on its own clock; this time only says "now".
      const stopped = await changedRow(
        backendClient
          .from('kb_time_entries')
          .update({ end_time: new Date().toISOString() })
          .eq('id', entryId)
          .select()
          .single(),
        'updateTimeEntry',
      )
      return { ...stopped, taskId: (read.data as { task_id: string }).task_id }
    },
    onSuccess: (entry) =>
      Promise.all([
        cache.invalidateQueries({ queryKey: timeTrackingKeys.active }),
        cache.invalidateQueries({ queryKey: timeTrackingKeys.task(entry.taskId) }),
        cache.invalidateQueries({ queryKey: timeTrackingKeys.flowTaskTotals(entry.flow_id) }),
        cache.invalidateQueries({ queryKey: HOMEPAGE_TIME_ROOT }),
        cache.invalidateQueries({ queryKey: TIMESHEETS_ROOT }),
        cache.invalidateQueries({ queryKey: TEAM_TIMESHEETS_ROOT }),
      ]),
    onError: (error) => {
      console.error('Failed to stop timer:', error)
      toast.error(t('timer.failedToStop'), { description: errorMessage(error) || t('errors.tryAgain') })
    },
  })
}

export interface UpdateTimeEntryInput {
  entryId: string
  updates: TimeEntryUpdates
}

/** Changes an entry; the callers report failures. The backend recomputes the length. */
export function useUpdateTimeEntry() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ entryId, updates }: UpdateTimeEntryInput): Promise<TimeEntry> => {
      return changedRow(
        backendClient
          .from('kb_time_entries')
          .update({ ...updates, updated_at: new Date().toISOString() })
          .eq('id', entryId)
          .select()
          .single(),
        'updateTimeEntry',
      )
    },
    onSuccess: () => invalidateEntryViews(cache),
  })
}

export function useDeleteTimeEntry() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (entryId: string): Promise<void> => {
      await changedRows(
        backendClient.from('kb_time_entries').delete().eq('id', entryId).select('id'),
        'deleteTimeEntry',
      )
    },
    onSuccess: () => invalidateEntryViews(cache),
  })
}

export interface AddManualEntryInput {
  taskId: string
  flowId: string
  date: Date
  durationSeconds: number
  description?: string | null
}

export function useAddManualEntry() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: AddManualEntryInput): Promise<ManualTimeEntry> => {
      const userId = signedInUserId()
      const { start, end } = manualEntryTimes(input.date, input.durationSeconds)
      return changedRow(
        backendClient
          .from('kb_time_entries')
          .insert({
            user_id: userId,
            task_id: input.taskId,
            flow_id: input.flowId,
            start_time: start.toISOString(),
            end_time: end.toISOString(),
            duration_seconds: input.durationSeconds,
            description: input.description || null,
          })
          .select(MANUAL_ENTRY_SELECT)
          .single(),
        'addTimeEntry',
      )
    },
    onSuccess: () => invalidateEntryViews(cache),
  })
}
