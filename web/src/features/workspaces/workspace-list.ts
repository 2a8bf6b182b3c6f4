import type { Workspace } from '@/entities/workspace/workspace'

/**
 * The current workspace after a fresh list: kept when it is listed, else the personal workspace,
 * else the first one; an empty list leaves it as it was.
 */
export function pickCurrentWorkspaceId(workspaces: Workspace[], currentId: string | null): string | null {
  if (workspaces.length === 0) return currentId
  if (currentId && workspaces.some((workspace) => workspace.id === currentId)) return currentId
  return homeWorkspace(workspaces)?.id ?? currentId
}

/** The list with the workspace in it: replaced in place when listed, else appended. */
export function withWorkspace(workspaces: Workspace[] | undefined, workspace: Workspace): Workspace[] {
  const list = workspaces ?? []
  return list.some((item) => item.id === workspace.id)
    ? list.map((item) => (item.id === workspace.id ? workspace : item))
    : [...list, workspace]
}

/** Where "/" leads: the personal workspace, else the first one. */
export function homeWorkspace(workspaces: Workspace[] | undefined): Workspace | null {
  return workspaces?.find((workspace) => workspace.is_personal) ?? workspaces?.[0] ?? null
}
