import { redirect } from '@tanstack/react-router'
import { backendClient } from '@/lib/backend-client'
import { useAuthStore } from '@/stores/auth-store'
import { useWorkspaceStore, type Workspace, type WorkspaceRole } from '@/stores/workspace'

/** The address names exactly these segments, with or without a final slash. */
export function isExactPath(pathname: string, segmentCount: number, last: string): boolean {
  const segments = pathname.split('/').filter(Boolean)
  return segments.length === segmentCount && segments[segmentCount - 1] === last
}

export function redirectAdminIndex(pathname: string): void {
  if (isExactPath(pathname, 1, 'admin')) throw redirect({ to: '/admin/analytics' })
}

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

type WorkspaceRow = Omit<Workspace, 'role'> & { kb_workspace_members: Array<{ role: WorkspaceRole }> }

/** The workspace the address names, with the signed-in user's role: from the store, else the backend. */
export async function workspaceOfSlug(slug: string, userId: string): Promise<Workspace | null> {
  const known = useWorkspaceStore.getState().workspaces.find((workspace) => workspace.slug === slug)
  if (known) return known
  const { data, error } = await backendClient
    .from('kb_workspaces')
    .select('*, kb_workspace_members!inner(role)')
    .eq('slug', slug)
    .eq('kb_workspace_members.user_id', userId)
    .maybeSingle<WorkspaceRow>()
  if (error) {
    console.error('Failed to resolve workspace:', error)
    return null
  }
  if (!data) return null
  const { kb_workspace_members: memberships, ...workspace } = data
  const role = memberships[0]?.role
  return role ? { ...workspace, role } : null
}

/**
 * Judges the workspace the address names. Signed out nothing is judged: the sign-in screen shows
 * at this address, and the guard runs again once a user is there.
 */
export async function guardTeamTimesheets(workspaceSlug: string): Promise<void> {
  const user = useAuthStore.getState().user
  if (!user) return
  const workspace = await workspaceOfSlug(workspaceSlug, user.id)
  if (canOpenTeamTimesheets(workspace)) return
  if (workspace) throw redirect({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } })
  throw redirect({ to: '/' })
}
