/** A person's fallback letters: the first letter of each word, upper-cased, at most two; "?" for no name. */
export function getInitials(name: string | null | undefined): string {
  if (!name) return '?'
  const letters = name
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => word[0])
    .join('')
    .toUpperCase()
    .slice(0, 2)
  return letters || '?'
}
