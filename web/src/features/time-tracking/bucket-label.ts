import type { TFunction } from 'i18next'
import type { ChartGranularity } from './time-buckets'

const weekdays = new Map<string, Intl.DateTimeFormat>()

function weekdayFormat(language: string): Intl.DateTimeFormat {
  let format = weekdays.get(language)
  if (!format) {
    format = new Intl.DateTimeFormat(language, { weekday: 'short' })
    weekdays.set(language, format)
  }
  return format
}

/**
 * A chart bucket's label as shown, in the page's language: the data keeps its English "Mon" and
 * "Week 1", which the bars are keyed and tested by, while a reader sees their own weekday names.
 */
export function bucketLabel(
  date: string,
  index: number,
  granularity: ChartGranularity,
  language: string,
  t: TFunction,
): string {
  if (granularity === 'weekly') return t('timesheet.weekNumber', { number: index + 1 })
  const [year, month, day] = date.split('-').map(Number)
  return weekdayFormat(language).format(new Date(year!, month! - 1, day!))
}
