/**
 * Which people and groups a card shows in its few places: the responsible person first, then the
 * other assignees, then groups, and the count of the hidden rest.
 */
export function assigneeSlots<Person extends { user_id: string }, Group>(
  assignees: readonly Person[],
  groups: readonly (Group | null | undefined)[],
  ownerId: string | null | undefined,
  maxDisplay = 3,
): { owner: Person | null; others: Person[]; groups: Group[]; overflow: number } {
  const realGroups = groups.filter((group): group is Group => group != null)
  const owner = (ownerId && assignees.find((person) => person.user_id === ownerId)) || null
  const rest = owner ? assignees.filter((person) => person !== owner) : [...assignees]
  const ownerPlace = owner ? 1 : 0
  const others = rest.slice(0, Math.max(maxDisplay - ownerPlace, 0))
  const groupPlaces = Math.max(maxDisplay - others.length - ownerPlace, 0)
  const shownGroups = realGroups.slice(0, groupPlaces)
  return {
    owner,
    others,
    groups: shownGroups,
    overflow: rest.length - others.length + (realGroups.length - shownGroups.length),
  }
}

/** A group's letters: the first letter of its first two words, upper-cased. */
export function groupInitials(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => word[0])
    .join('')
    .toUpperCase()
    .slice(0, 2)
}
