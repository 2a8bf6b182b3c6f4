import type { Workspace } from '@/entities/workspace/workspace'

/** The personal workspace first, then by name. */
export function orderWorkspaces(workspaces: readonly Workspace[]): Workspace[] {
  return [...workspaces].sort(
    (a, b) => Number(b.is_personal) - Number(a.is_personal) || a.name.localeCompare(b.name),
  )
}

/**
 * The workspaces the entries are read from: none chosen, or all of them, reads every entry, so
 * entries of workspaces the user has left still show.
 */
export function workspaceFilterIds(selected: readonly string[], workspaces: readonly Workspace[]): string[] {
  const known = selected.filter((id) => workspaces.some((workspace) => workspace.id === id))
  return known.length === 0 || known.length === workspaces.length ? [] : known
}
