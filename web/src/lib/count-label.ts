/** What a count badge shows: nothing for no count, the number, or "99+" past 99. */
export function countLabel(count: number | null | undefined): string | null {
  if (typeof count !== 'number' || !(count > 0)) return null
  return count > 99 ? '99+' : String(Math.floor(count))
}
