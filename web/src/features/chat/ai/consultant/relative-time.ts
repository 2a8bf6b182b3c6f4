import type { TFunction } from 'i18next'

/** How long ago a conversation moved: minutes, hours, "Yesterday", days, then the date itself. */
export function relativeTime(updatedAt: string, now: Date, t: TFunction, locale?: string): string {
  const then = new Date(updatedAt)
  const minutes = Math.floor((now.getTime() - then.getTime()) / 60_000)
  const hours = Math.floor(minutes / 60)
  const days = Math.floor(hours / 24)
  if (minutes < 1) return t('aiConsultant.relativeTime.justNow')
  if (minutes < 60) return t('aiConsultant.relativeTime.minutesAgo', { minutes })
  if (hours < 24) return t('aiConsultant.relativeTime.hoursAgo', { hours })
  if (days === 1) return t('aiConsultant.relativeTime.yesterday')
  if (days < 7) return t('aiConsultant.relativeTime.daysAgo', { days })
  return then.toLocaleDateString(locale)
}
