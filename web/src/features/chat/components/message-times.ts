import { format, formatDistanceToNow, isToday, isYesterday, type Locale } from 'date-fns'
import { ar } from 'date-fns/locale/ar'
import { fr } from 'date-fns/locale/fr'
import type { TFunction } from 'i18next'

// The reader's language for times written in words; English is date-fns' own.
const LOCALES: Record<string, Locale> = { ar, fr }
const localeOf = (language: string): Locale | undefined => LOCALES[language.split('-')[0] ?? '']

/** "Today", "Yesterday" or the day written out, as a date line reads. */
export function dateSeparatorText(date: Date, t: TFunction, language: string): string {
  if (isToday(date)) return t('messages.dateSeparator.today')
  if (isYesterday(date)) return t('messages.dateSeparator.yesterday')
  return format(date, 'MMMM d, yyyy', { locale: localeOf(language) })
}

/** How long ago a message was sent, in words. */
export const sentAgo = (iso: string, language: string) =>
  formatDistanceToNow(new Date(iso), { addSuffix: true, locale: localeOf(language) })

/** The hour of a message, shown beside a grouped one. */
export const hourOf = (iso: string) => format(new Date(iso), 'HH:mm')

/** When a message was sent, as the delete question shows it. */
export function sentAt(iso: string, t: TFunction, language: string): string {
  const date = new Date(iso)
  return isToday(date)
    ? t('messages.todayAt', { time: format(date, 'HH:mm') })
    : format(date, 'MMM d, yyyy HH:mm', { locale: localeOf(language) })
}
