import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Database } from '@/lib/database.types'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { periodBounds, periodDays } from '@/features/time-tracking/time-buckets'
import type { TeamTimeSummary } from './team-time-summary'
import { teamTimesheetKeys } from './team-timesheet-keys'

export type TeamTimeEntry =
  Database['public']['Functions']['get_workspace_team_timesheets']['Returns'][number]

/** The reader's time zone, in which the summary counts days. */
export const readerTimeZone = () => Intl.DateTimeFormat().resolvedOptions().timeZone

function failed(error: unknown): never {
  console.error('Failed to fetch team timesheets:', error)
  throw error
}

/** The period's sums per member, flow and day: what the cards and charts draw, one read per page. */
export function teamSummaryOptions(workspaceId: string | null, range: PeriodRange, flowId: string | null) {
  const { first, last } = periodDays(range)
  const zone = readerTimeZone()
  return queryOptions({
    queryKey: teamTimesheetKeys.summary(workspaceId, first, last, flowId, zone),
    enabled: Boolean(workspaceId),
    queryFn: async (): Promise<TeamTimeSummary> => {
      if (!workspaceId) return { members: [], flows: [] }
      const bounds = periodBounds(range)
      const { data, error } = await backendClient.rpc('get_workspace_team_time_summary', {
        p_workspace_id: workspaceId,
        p_start_date: bounds.from,
        p_end_date: bounds.before,
        p_time_zone: zone,
        ...(flowId ? { p_flow_id: flowId } : {}),
      })
      if (error) failed(error)
      return data as unknown as TeamTimeSummary
    },
  })
}

/** One member's entries of the period, newest first, read when their lines are opened. */
export function memberEntriesOptions(
  workspaceId: string | null,
  range: PeriodRange,
  flowId: string | null,
  userId: string,
) {
  const { first, last } = periodDays(range)
  return queryOptions({
    queryKey: teamTimesheetKeys.entries(workspaceId, first, last, flowId, userId),
    enabled: Boolean(workspaceId),
    queryFn: async (): Promise<TeamTimeEntry[]> => {
      if (!workspaceId) return []
      const bounds = periodBounds(range)
      const { data, error } = await backendClient.rpc('get_workspace_team_timesheets', {
        p_workspace_id: workspaceId,
        p_start_date: bounds.from,
        p_end_date: bounds.before,
        p_user_id: userId,
        ...(flowId ? { p_flow_id: flowId } : {}),
      })
      if (error) failed(error)
      return data ?? []
    },
  })
}
