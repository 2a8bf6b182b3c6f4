import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { RUNNING_ENTRY_SELECT, type RunningTimeEntry } from './time-entry-types'
import { timeTrackingKeys } from './time-tracking-keys'

export const ACTIVE_TIMER_REFETCH_MS = 60_000

/** The user's running entry (the newest open one), or null. */
export function activeTimerOptions(userId: string | undefined) {
  return queryOptions({
    queryKey: timeTrackingKeys.active,
    enabled: Boolean(userId),
    refetchInterval: ACTIVE_TIMER_REFETCH_MS,
    queryFn: async (): Promise<RunningTimeEntry | null> => {
      if (!userId) return null
      const { data, error } = await backendClient
        .from('kb_time_entries')
        .select(RUNNING_ENTRY_SELECT)
        .eq('user_id', userId)
        .is('end_time', null)
        .order('start_time', { ascending: false })
        .limit(1)
        .maybeSingle()
      if (error) throw error
      return (data as RunningTimeEntry | null) ?? null
    },
  })
}

/** Seconds tracked on a task in closed entries, of everyone whose entries the backend shows the user. */
export function taskTimeTotalOptions(taskId: string | null | undefined) {
  return queryOptions({
    queryKey: timeTrackingKeys.taskTotal(taskId),
    enabled: Boolean(taskId),
    queryFn: async (): Promise<number> => {
      if (!taskId) return 0
      const { data, error } = await backendClient
        .from('kb_time_entries')
        .select('duration_seconds')
        .eq('task_id', taskId)
        .not('end_time', 'is', null)
      if (error) throw error
      return ((data ?? []) as { duration_seconds: number | null }[]).reduce(
        (sum, row) => sum + (row.duration_seconds ?? 0),
        0,
      )
    },
  })
}
