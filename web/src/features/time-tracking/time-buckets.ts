import { addDays, eachDayOfInterval, eachWeekOfInterval, format, startOfDay, startOfWeek } from 'date-fns'
import type { PeriodRange } from './periods'

/**
 * Days, weeks and period bounds in the user's time zone (the browser's). The backend keeps instants,
 * so a period is asked for by its first and last instant with the user's offset, and an entry is
 * counted on the calendar day its start falls on here: every entry inside a period's bounds lies in
 * exactly one of its day or week buckets, also near midnight.
 */

export type ChartGranularity = 'daily' | 'weekly'

const pad = (n: number) => String(n).padStart(2, '0')

/** The user's calendar day of an instant, "yyyy-MM-dd". */
export function localDayKey(instant: string | Date): string {
  const date = typeof instant === 'string' ? new Date(instant) : instant
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`
}

const INSTANT = "yyyy-MM-dd'T'HH:mm:ss.SSSxxx"

/** A period's first instant and the first instant after it, with the user's offset. */
export interface PeriodBounds {
  from: string
  before: string
}

export function periodBounds(range: PeriodRange): PeriodBounds {
  return {
    from: format(startOfDay(range.start), INSTANT),
    before: format(startOfDay(addDays(range.end, 1)), INSTANT),
  }
}

/** The first and last calendar day of a period, "yyyy-MM-dd". */
export function periodDays(range: PeriodRange): { first: string; last: string } {
  return { first: localDayKey(range.start), last: localDayKey(range.end) }
}

export interface TimeBucket {
  /** "yyyy-MM-dd" of the bucket's first day, which for a week may lie before the period. */
  date: string
  /** "Mon" for a day, "Week 1" for a week. */
  label: string
}

/** A period's chart buckets and the bucket of each of its days. */
export interface PeriodBuckets {
  buckets: TimeBucket[]
  /** The bucket index of an instant's day, or -1 when the day lies outside the period. */
  indexOf: (instant: string | Date) => number
}

const MONDAY = { weekStartsOn: 1 } as const

export function periodBuckets(range: PeriodRange, granularity: ChartGranularity): PeriodBuckets {
  const interval = { start: startOfDay(range.start), end: startOfDay(range.end) }
  const days = eachDayOfInterval(interval)
  const firstDayOf = (day: Date) => (granularity === 'daily' ? day : startOfWeek(day, MONDAY))
  const firstDays = granularity === 'daily' ? days : eachWeekOfInterval(interval, MONDAY)
  const buckets = firstDays.map((day, index) => ({
    date: localDayKey(day),
    label: granularity === 'daily' ? format(day, 'EEE') : `Week ${index + 1}`,
  }))
  const bucketOfFirstDay = new Map(buckets.map((bucket, index) => [bucket.date, index]))
  const byDay = new Map(
    days.map((day) => [localDayKey(day), bucketOfFirstDay.get(localDayKey(firstDayOf(day))) ?? -1]),
  )
  return { buckets, indexOf: (instant) => byDay.get(localDayKey(instant)) ?? -1 }
}
