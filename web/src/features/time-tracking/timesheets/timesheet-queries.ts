import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { periodBounds } from '@/features/time-tracking/time-buckets'
import { PERIOD_ENTRY_SELECT, type PeriodEntry } from './period-entry'
import { timesheetKeys } from './timesheet-keys'

/**
 * The user's closed entries that start in a period, newest first; with workspace ids, only those of
 * flows in them. The bounds carry the user's offset, so the backend's zone decides nothing.
 */
export function periodEntriesOptions(
  userId: string | undefined,
  range: PeriodRange,
  flowId: string | undefined,
  workspaceIds: readonly string[],
) {
  return queryOptions({
    queryKey: timesheetKeys.entries(userId, range, flowId, workspaceIds),
    enabled: Boolean(userId),
    queryFn: async (): Promise<PeriodEntry[]> => {
      if (!userId) return []
      const { from, before } = periodBounds(range)
      let query = backendClient
        .from('kb_time_entries')
        .select(PERIOD_ENTRY_SELECT)
        .eq('user_id', userId)
        .gte('start_time', from)
        .lt('start_time', before)
        .not('end_time', 'is', null)
      if (flowId) query = query.eq('flow_id', flowId)
      const { data, error } = await query.order('start_time', { ascending: false })
      if (error) throw error
      const entries = data as PeriodEntry[]
      if (!workspaceIds.length) return entries
      const wanted = new Set(workspaceIds)
      return entries.filter((entry) => entry.kb_flows && wanted.has(entry.kb_flows.workspace_id))
    },
  })
}
