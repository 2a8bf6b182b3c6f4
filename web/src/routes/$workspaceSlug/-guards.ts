import type { QueryClient } from '@tanstack/react-query'
import { redirect } from '@tanstack/react-router'
import { isExactPath } from '@/lib/exact-path'
import { useAuthStore } from '@/stores/auth-store'
import type { Workspace } from '@/entities/workspace/workspace'

export function redirectSection(
  pathname: string,
  workspaceSlug: string,
  section: 'members' | 'settings',
): void {
  if (!isExactPath(pathname, 2, section)) return
  if (section === 'members') throw redirect({ to: '/$workspaceSlug/members/list', params: { workspaceSlug } })
  throw redirect({ to: '/$workspaceSlug/settings/general', params: { workspaceSlug } })
}

/** Team timesheets are for owners and admins of a team workspace. */
export function canOpenTeamTimesheets(workspace: Pick<Workspace, 'is_personal' | 'role'> | null): boolean {
  return Boolean(
    workspace && !workspace.is_personal && (workspace.role === 'owner' || workspace.role === 'admin'),
  )
}

/**
 * Judges the workspace the address names, through the same cached read the workspace page uses.
 * Signed out nothing is judged: the sign-in screen shows at this address, and the guard runs again
 * once a user is there.
 */
export async function guardTeamTimesheets(cache: QueryClient, workspaceSlug: string): Promise<void> {
  const user = useAuthStore.getState().user
  if (!user) return
  // Loaded here rather than with the route table, which is in the sign-in screen's entry script.
  const { workspaceQueries } = await import('@/features/workspaces/workspace-queries')
  const workspace = await cache
    .ensureQueryData(workspaceQueries.bySlug(user.id, workspaceSlug))
    .catch((error: unknown) => {
      console.error('Failed to resolve workspace:', error)
      return null
    })
  if (canOpenTeamTimesheets(workspace)) return
  if (workspace) throw redirect({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } })
  throw redirect({ to: '/' })
}
