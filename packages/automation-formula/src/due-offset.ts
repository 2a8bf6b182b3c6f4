/** Whole days from a due-offset text such as 5, +5, 5d, 5 days, -3d; null when it is not one. */
export function parseDueOffset(text: string | null | undefined): number | null {
  if (!text) return null
  const value = text.trim().toLowerCase()
  // A bare number is the unit-less case of the same pattern.
  const match = /^([+-]?\d+)\s*(d|days?)?$/.exec(value)
  return match?.[1] === undefined ? null : Number.parseInt(match[1], 10)
}

export function formatDueOffset(days: number): string {
  if (days === 0) return 'Today'
  if (days === 1) return '+1 day'
  if (days === -1) return '-1 day'
  return days > 1 ? `+${days} days` : `${days} days`
}
