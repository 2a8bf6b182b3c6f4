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
      return data
    },
  })
}

/**
 * Seconds tracked per task of a flow in closed entries, of everyone whose entries the backend shows
 * the user; one read for the whole board, which its cards share.
 */
export function flowTaskTimeTotalsOptions(flowId: string | null | undefined) {
  return queryOptions({
    queryKey: timeTrackingKeys.flowTaskTotals(flowId),
    enabled: Boolean(flowId),
    queryFn: async (): Promise<Record<string, number>> => {
      if (!flowId) return {}
      const { data, error } = await backendClient.rpc('kb_flow_task_time_totals', { p_flow_id: flowId })
      if (error) throw error
      const rows: { task_id: string | null; total_seconds: number | null }[] = data ?? []
      return Object.fromEntries(rows.map((row) => [row.task_id ?? '', Number(row.total_seconds ?? 0)]))
    },
  })
}
