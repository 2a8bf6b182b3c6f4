import {
  addMonths,
  addWeeks,
  endOfMonth,
  endOfWeek,
  format,
  startOfMonth,
  startOfWeek,
  subMonths,
  subWeeks,
} from 'date-fns'

export type PeriodType = 'weekly' | 'monthly'

/** Local date-times: the first day at 00:00:00.000, the last at 23:59:59.999. */
export interface PeriodRange {
  start: Date
  end: Date
}

const MONDAY = { weekStartsOn: 1 } as const

export function getWeekRange(date: Date): PeriodRange {
  return { start: startOfWeek(date, MONDAY), end: endOfWeek(date, MONDAY) }
}

export function getMonthRange(date: Date): PeriodRange {
  return { start: startOfMonth(date), end: endOfMonth(date) }
}

export function getPeriodRange(date: Date, type: PeriodType): PeriodRange {
  return type === 'weekly' ? getWeekRange(date) : getMonthRange(date)
}

export function getPreviousPeriod(date: Date, type: PeriodType): Date {
  return type === 'weekly' ? subWeeks(date, 1) : subMonths(date, 1)
}

export function getNextPeriod(date: Date, type: PeriodType): Date {
  return type === 'weekly' ? addWeeks(date, 1) : addMonths(date, 1)
}

/** "Jan 6 - Jan 12, 2025" or "January 2025": English month names whatever the interface language. */
export function formatPeriodLabel(range: PeriodRange, type: PeriodType): string {
  if (type === 'weekly') return `${format(range.start, 'MMM d')} - ${format(range.end, 'MMM d, yyyy')}`
  return format(range.start, 'MMMM yyyy')
}
