import { format } from 'date-fns'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { TIMESHEETS_ROOT } from '@/features/time-tracking/time-tracking-keys'

const day = (date: Date) => format(date, 'yyyy-MM-dd')

/** Cache keys of the personal timesheets; every entry change makes the root stale. */
export const timesheetKeys = {
  all: TIMESHEETS_ROOT,
  entries: (
    userId: string | undefined,
    range: PeriodRange,
    flowId: string | undefined,
    workspaceIds: readonly string[],
  ) =>
    [
      ...TIMESHEETS_ROOT,
      'entries',
      userId ?? '',
      day(range.start),
      day(range.end),
      flowId ?? 'all',
      workspaceIds.length ? workspaceIds.join(',') : 'all',
    ] as const,
}
