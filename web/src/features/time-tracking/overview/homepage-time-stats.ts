import { getMonthRange, getWeekRange, type PeriodRange } from '@/features/time-tracking/periods'
import { localDayKey, periodDays } from '@/features/time-tracking/time-buckets'
import type { PeriodEntry } from '@/features/time-tracking/timesheets/period-entry'
import { groupEntriesByTask } from '@/features/time-tracking/timesheets/timesheet-summary'

export interface TopTask {
  taskId: string
  /** Null when the task cannot be read; the card names it. */
  taskTitle: string | null
  totalMinutes: number
}

export interface HomepageTimeStats {
  today: { totalMinutes: number; topTasks: TopTask[] }
  week: { totalMinutes: number }
  month: { totalMinutes: number }
}

export const NO_TIME: HomepageTimeStats = {
  today: { totalMinutes: 0, topTasks: [] },
  week: { totalMinutes: 0 },
  month: { totalMinutes: 0 },
}

/** The span read for the overview: from the earlier of the week's and the month's first day to the later last day. */
export function overviewRange(now: Date): PeriodRange {
  const week = getWeekRange(now)
  const month = getMonthRange(now)
  return {
    start: week.start < month.start ? week.start : month.start,
    end: week.end > month.end ? week.end : month.end,
  }
}

const minutesOf = (entry: PeriodEntry) => (entry.duration_seconds ?? 0) / 60

/** Today's, this week's and this month's minutes, each entry counted on its start's day in the user's zone. */
export function homepageTimeStats(entries: readonly PeriodEntry[], now: Date): HomepageTimeStats {
  const today = localDayKey(now)
  const week = periodDays(getWeekRange(now))
  const month = periodDays(getMonthRange(now))
  const within = (day: string, days: { first: string; last: string }) => day >= days.first && day <= days.last
  const todays: PeriodEntry[] = []
  let weekMinutes = 0
  let monthMinutes = 0
  for (const entry of entries) {
    const day = localDayKey(entry.start_time)
    if (day === today) todays.push(entry)
    if (within(day, week)) weekMinutes += minutesOf(entry)
    if (within(day, month)) monthMinutes += minutesOf(entry)
  }
  return {
    today: {
      totalMinutes: todays.reduce((sum, entry) => sum + minutesOf(entry), 0),
      topTasks: groupEntriesByTask(todays)
        .slice(0, 3)
        .map(({ taskId, taskTitle, totalMinutes }) => ({ taskId, taskTitle, totalMinutes })),
    },
    week: { totalMinutes: weekMinutes },
    month: { totalMinutes: monthMinutes },
  }
}
