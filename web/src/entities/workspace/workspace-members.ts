import { queryOptions, useQuery } from '@tanstack/react-query'
import { useEffect } from 'react'
import { toast } from 'sonner'
import { backendClient } from '@/lib/backend-client'
import { useTexts } from '@/lib/use-texts'
import type { WorkspaceRole } from '@/entities/workspace/workspace'
import { workspaceMembersKey } from './workspace-members-key'
import { signedInUserId, useUserId } from '@/stores/signed-in-user'

export interface WorkspaceMember {
  id: string
  workspace_id: string
  user_id: string
  role: WorkspaceRole
  hourly_rate: number | null
  kb_profiles: {
    id: string
    full_name: string | null
    avatar_url: string | null
    username: string | null
  } | null
}

export const NO_WORKSPACE_ACCESS = 'You do not have access to this workspace'

/** The caller is not a member of the workspace asked for; retrying cannot help. */
export class WorkspaceAccessError extends Error {
  constructor() {
    super(NO_WORKSPACE_ACCESS)
    this.name = 'WorkspaceAccessError'
  }
}

async function fetchWorkspaceMembers(workspaceId: string): Promise<WorkspaceMember[]> {
  const userId = signedInUserId()
  if (!workspaceId) throw new Error('Workspace ID is required')
  const { data, error } = await backendClient
    .from('kb_workspace_members')
    .select('*, kb_profiles (id, full_name, avatar_url, username)')
    .eq('workspace_id', workspaceId)
  if (error) throw error
  // The row rules show a workspace's members only to its members, who always see their own row:
  // without it the caller is outside, told apart from an empty list by the same one read.
  if (!data.some((member) => member.user_id === userId)) throw new WorkspaceAccessError()
  return data
}

/** Whether a query is worth another try: a refused membership stays refused. */
function retryUnlessRefused(failureCount: number, error: Error): boolean {
  return !(error instanceof WorkspaceAccessError) && failureCount < 3
}

export function workspaceMembersQuery(userId: string | undefined, workspaceId: string | null | undefined) {
  return queryOptions({
    queryKey: workspaceMembersKey(workspaceId),
    queryFn: () => fetchWorkspaceMembers(workspaceId ?? ''),
    enabled: !!userId && !!workspaceId,
    retry: retryUnlessRefused,
  })
}

/** The workspace's members with their profiles; a caller outside it gets one "Access denied" toast. */
export function useWorkspaceMembers(workspaceId: string | null | undefined) {
  const query = useQuery(workspaceMembersQuery(useUserId(), workspaceId))
  const refused = query.error instanceof WorkspaceAccessError
  const { t } = useTexts()
  useEffect(() => {
    // One toast per workspace however many views or retries report the refusal.
    if (refused)
      toast.error(t('errors.accessDenied'), {
        id: `workspace-access-denied-${workspaceId}`,
        description: t('workspace.notAMember'),
      })
  }, [refused, workspaceId, t])
  return query
}
