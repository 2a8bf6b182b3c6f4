import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Tables } from '@/lib/database.types'
import { periodBounds } from '@/features/time-tracking/time-buckets'
import { PERIOD_ENTRY_SELECT, type PeriodEntry } from '@/features/time-tracking/timesheets/period-entry'
import { homepageTimeStats, NO_TIME, overviewRange, type HomepageTimeStats } from './homepage-time-stats'
import { homepageTimeKeys, timeObjectiveKeys } from './homepage-time-keys'

export type TimeObjective = Tables<'kb_time_objectives'>

const STATS_FRESH_MS = 120_000

/** The user's tracked time today, this week and this month in the workspace, closed entries only. */
export function homepageTimeStatsOptions(userId: string | undefined, workspaceId: string | null) {
  return queryOptions({
    queryKey: homepageTimeKeys.stats(userId, workspaceId),
    enabled: Boolean(userId),
    staleTime: STATS_FRESH_MS,
    queryFn: async (): Promise<HomepageTimeStats> => {
      if (!userId) throw new Error('User not authenticated')
      const now = new Date()
      let flowIds: string[] | null = null
      if (workspaceId) {
        const flows = await backendClient.from('kb_flows').select('id').eq('workspace_id', workspaceId)
        if (flows.error) throw flows.error
        flowIds = flows.data.map((flow) => flow.id)
        if (flowIds.length === 0) return NO_TIME
      }
      const bounds = periodBounds(overviewRange(now))
      let read = backendClient
        .from('kb_time_entries')
        .select(PERIOD_ENTRY_SELECT)
        .eq('user_id', userId)
        .not('end_time', 'is', null)
        .gte('start_time', bounds.from)
        .lt('start_time', bounds.before)
      if (flowIds) read = read.in('flow_id', flowIds)
      const { data, error } = await read.order('start_time', { ascending: false })
      if (error) throw error
      return homepageTimeStats(data as PeriodEntry[], now)
    },
  })
}

/** The user's goals in the workspace, or null when none were set. */
export function timeObjectiveOptions(userId: string | undefined, workspaceId: string | null) {
  return queryOptions({
    queryKey: timeObjectiveKeys.of(userId, workspaceId),
    enabled: Boolean(userId && workspaceId),
    queryFn: async (): Promise<TimeObjective | null> => {
      if (!userId || !workspaceId) return null
      const { data, error } = await backendClient
        .from('kb_time_objectives')
        .select('*')
        .eq('user_id', userId)
        .eq('workspace_id', workspaceId)
        .maybeSingle()
      if (error) throw error
      return data
    },
  })
}
