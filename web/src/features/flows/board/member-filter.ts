/** The stored choice of the member filter: "all", or the one member shown. */
export const ALL_MEMBERS = 'all'

export const memberFilterStorageKey = (flowId: string) => `kanban-member-filter-${flowId}`

/** The selection a stored choice gives: that member when still a member, else everybody. */
export function selectionFromStored(stored: string | null, memberIds: readonly string[]): Set<string> {
  return stored && stored !== ALL_MEMBERS && memberIds.includes(stored)
    ? new Set([stored])
    : new Set(memberIds)
}

/** Clicking a member: only them, or everybody again when they were already the only one. */
export function selectMember(
  selection: ReadonlySet<string>,
  userId: string,
  memberIds: readonly string[],
): { selection: Set<string>; stored: string } {
  if (selection.size === 1 && selection.has(userId))
    return { selection: new Set(memberIds), stored: ALL_MEMBERS }
  return { selection: new Set([userId]), stored: userId }
}

/** The filter is on only while some member is left out. */
export function activeFilter(
  selection: ReadonlySet<string>,
  memberIds: readonly string[],
): Set<string> | null {
  return memberIds.every((id) => selection.has(id)) ? null : new Set(selection)
}

/** A card shows when nobody has it, or its owner or one of its assignees is selected. */
export function passesMemberFilter(
  task: { owner_id: string | null; kb_task_assignees: readonly { user_id: string }[] },
  selected: ReadonlySet<string> | null,
): boolean {
  if (!selected) return true
  if (task.kb_task_assignees.length === 0 && !task.owner_id) return true
  if (task.owner_id && selected.has(task.owner_id)) return true
  return task.kb_task_assignees.some((assignee) => selected.has(assignee.user_id))
}
