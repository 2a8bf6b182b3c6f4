import { format, formatDistanceToNow, isToday, isYesterday } from 'date-fns'
import type { TFunction } from 'i18next'
import { dateLocale } from '@/lib/date-locale'

// The reader's language for times written in words; English is date-fns' own.

/** "Today", "Yesterday" or the day written out, as a date line reads. */
export function dateSeparatorText(date: Date, t: TFunction, language: string): string {
  if (isToday(date)) return t('messages.dateSeparator.today')
  if (isYesterday(date)) return t('messages.dateSeparator.yesterday')
  return format(date, 'MMMM d, yyyy', { locale: dateLocale(language) })
}

/** How long ago a message was sent, in words. */
export const sentAgo = (iso: string, language: string) =>
  formatDistanceToNow(new Date(iso), { addSuffix: true, locale: dateLocale(language) })

/** The hour of a message, shown beside a grouped one. */
export const hourOf = (iso: string) => format(new Date(iso), 'HH:mm')

/** When a message was sent, as the delete question shows it. */
export function sentAt(iso: string, t: TFunction, language: string): string {
  const date = new Date(iso)
  return isToday(date)
    ? t('messages.todayAt', { time: format(date, 'HH:mm') })
    : format(date, 'MMM d, yyyy HH:mm', { locale: dateLocale(language) })
}
