import { priorityFromWord } from '@tarmelo/automation-formula'
import type { TFunction } from 'i18next'

/** The priority a formula value names ("urgent", "High", "3"), if any. */
export function priorityOf(value: string | number): number | null {
  return priorityFromWord(String(value)) ?? null
}

/** The shown name of a priority number, or null outside 1 to 4. */
export function priorityName(t: TFunction, priority: unknown): string | null {
  return typeof priority === 'number' && priority >= 1 && priority <= 4
    ? t(`automations.priorityNames.${priority as 1 | 2 | 3 | 4}`)
    : null
}

/** How an offset in days reads, in the person's language: "Today", "+1 day", "+5 days", "-3 days". */
export function formatDueOffset(t: TFunction, days: number): string {
  if (days === 0) return t('automations.offset.today')
  if (days === 1) return t('automations.offset.plusOne')
  if (days === -1) return t('automations.offset.minusOne')
  return days > 1 ? t('automations.offset.plusMany', { days }) : t('automations.offset.minusMany', { days })
}
