import { useQuery } from '@tanstack/react-query'
import { useUserId } from '@/stores/signed-in-user'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { periodEntriesOptions } from './timesheet-queries'

const ALL: readonly string[] = []

export function usePeriodEntries(range: PeriodRange, flowId?: string, workspaceIds: readonly string[] = ALL) {
  return useQuery(periodEntriesOptions(useUserId(), range, flowId, workspaceIds))
}
