import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Profile } from '@/entities/profile/profile'
import type { Workspace } from '@/entities/workspace/workspace'
import { WORKSPACE_SLUG_REQUIRED } from './workspace-errors'
import { workspaceKeys } from './workspace-keys'
import { isValidSlug } from './slug'
import { signedInUserId } from '@/stores/signed-in-user'

async function fetchWorkspaces(): Promise<Workspace[]> {
  const userId = signedInUserId()
  const { data, error } = await backendClient
    .from('kb_workspace_members')
    .select('role, kb_workspaces (*)')
    .eq('user_id', userId)
  if (error) throw error
  return data.flatMap((row) => (row.kb_workspaces ? [{ ...row.kb_workspaces, role: row.role }] : []))
}

async function fetchWorkspaceBySlug(slug: string): Promise<Workspace | null> {
  const userId = signedInUserId()
  if (!slug) throw new Error(WORKSPACE_SLUG_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_workspaces')
    .select('*, kb_workspace_members!inner (role)')
    .eq('slug', slug)
    .eq('kb_workspace_members.user_id', userId)
    .single()
  // No row: the slug is unknown or the workspace is not the user's; both look the same.
  if (error?.code === 'PGRST116') return null
  if (error) throw error
  const { kb_workspace_members: memberships, ...workspace } = data
  const membership = memberships[0]
  if (!membership) return null
  return { ...workspace, role: membership.role }
}

async function fetchSlugAvailable(slug: string): Promise<boolean> {
  const { data, error } = await backendClient.rpc('kb_is_workspace_slug_available', { p_slug: slug })
  if (error) throw error
  return data === true
}

async function fetchMyProfile(): Promise<Profile> {
  const userId = signedInUserId()
  const { data, error } = await backendClient.from('kb_profiles').select('*').eq('id', userId).single()
  if (error) throw error
  return data as Profile
}

export const workspaceQueries = {
  list: (userId: string | undefined) =>
    queryOptions({ queryKey: workspaceKeys.list(), queryFn: fetchWorkspaces, enabled: !!userId }),
  bySlug: (userId: string | undefined, slug: string | undefined) =>
    queryOptions({
      queryKey: workspaceKeys.bySlug(slug),
      queryFn: () => fetchWorkspaceBySlug(slug ?? ''),
      enabled: !!userId && !!slug,
    }),
  slugAvailability: (userId: string | undefined, slug: string) =>
    queryOptions({
      queryKey: workspaceKeys.slugCheck(slug),
      queryFn: () => fetchSlugAvailable(slug),
      enabled: !!userId && isValidSlug(slug),
      staleTime: 5_000,
    }),
  myProfile: (userId: string | undefined) =>
    queryOptions({ queryKey: workspaceKeys.profile(), queryFn: fetchMyProfile, enabled: !!userId }),
}
