import type { TFunction } from 'i18next'

/** Priority numbers and the words and digits a formula may write for them (looked up lower-cased). */
export const PRIORITY_WORDS: Readonly<Record<string, number>> = {
  urgent: 4,
  high: 3,
  medium: 2,
  low: 1,
  '4': 4,
  '3': 3,
  '2': 2,
  '1': 1,
}

/** The priority a formula value names, if any. */
export function priorityOf(value: string | number): number | null {
  return PRIORITY_WORDS[String(value).toLowerCase()] ?? null
}

/** The shown name of a priority number, or null outside 1 to 4. */
export function priorityName(t: TFunction, priority: unknown): string | null {
  return typeof priority === 'number' && priority >= 1 && priority <= 4
    ? t(`automations.priorityNames.${priority as 1 | 2 | 3 | 4}`)
    : null
}

/** Whole days of a due offset as written ("5", "+5", "5d", "5 days", "-3d"), or null. */
export function parseDueOffset(text: string | null | undefined): number | null {
  if (!text) return null
  const written = text.trim().toLowerCase()
  const bare = /^([+-]?\d+)$/.exec(written)
  if (bare?.[1]) return parseInt(bare[1], 10)
  const withUnit = /^([+-]?\d+)\s*(d|days?)?$/.exec(written)
  return withUnit?.[1] ? parseInt(withUnit[1], 10) : null
}

/** How an offset in days reads: "Today", "+1 day", "+5 days", "-1 day", "-3 days". */
export function formatDueOffset(t: TFunction, days: number): string {
  if (days === 0) return t('automations.offset.today')
  if (days === 1) return t('automations.offset.plusOne')
  if (days === -1) return t('automations.offset.minusOne')
  return days > 1 ? t('automations.offset.plusMany', { days }) : t('automations.offset.minusMany', { days })
}

/** A rule's two halves; a text without "IF(...) THEN" is all actions. */
export function splitFormula(text: string): { condition: string; action: string } {
  // Greedy: the condition ends at the last ")" followed by THEN and a non-empty rest.
  const match = /^IF\s*\((.+)\)\s*THEN\s+(.+)$/is.exec(text)
  const [, condition, action] = match ?? []
  return condition !== undefined && action !== undefined
    ? { condition: condition.trim(), action: action.trim() }
    : { condition: '', action: text }
}

export function joinFormula(condition: string, action: string): string {
  const when = condition.trim()
  return when ? `IF(${when}) THEN ${action.trim()}` : action.trim()
}
