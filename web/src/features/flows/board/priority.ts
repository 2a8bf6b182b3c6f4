export type PriorityLevel = 'urgent' | 'high' | 'medium' | 'low' | 'none'
export type PriorityBadgeVariant = 'destructive' | 'default' | 'secondary'

export function getPriorityLevel(priority: number | null | undefined): PriorityLevel {
  if (!priority) return 'none'
  if (priority >= 4) return 'urgent'
  if (priority === 3) return 'high'
  if (priority === 2) return 'medium'
  return 'low'
}

export function getPriorityBadgeVariant(priority: number | null | undefined): PriorityBadgeVariant {
  const level = getPriorityLevel(priority)
  if (level === 'urgent') return 'destructive'
  return level === 'high' || level === 'medium' ? 'default' : 'secondary'
}

/** The priorities of the card menu, highest first. */
export const PRIORITY_CHOICES = [4, 3, 2, 1] as const

/** What a key from "1" to "4" does to a card's priority: sets it, or clears it when it is already that; other keys nothing. */
export function priorityAfterKey(current: number | null, key: string): { priority: number | null } | null {
  if (!/^[1-4]$/.test(key)) return null
  const chosen = Number(key)
  return { priority: current === chosen ? null : chosen }
}
