import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Tables } from '@/lib/database.types'
import { signedInUserId, useUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'

/** A named, coloured set of a team workspace's members: one row of kb_groups. */
export type WorkspaceGroup = Tables<'kb_groups'>

// The groups of a workspace are read by the groups area and by the column automations; the groups
// area's key factory names this key as its `workspace` entry.
export const workspaceGroupsKey = (workspaceId: string | null | undefined) =>
  ['groups', 'workspace', workspaceId || 'all'] as const

async function fetchWorkspaceGroups(workspaceId: string | null): Promise<WorkspaceGroup[]> {
  signedInUserId()
  if (!workspaceId) return []
  const { data, error } = await backendClient
    .from('kb_groups')
    .select('*')
    .eq('workspace_id', workspaceId)
    .order('order_index', { ascending: true })
  if (error) throw error
  return data ?? []
}

export function workspaceGroupsQuery(userId: string | undefined, workspaceId: string | null) {
  return queryOptions({
    queryKey: workspaceGroupsKey(workspaceId),
    queryFn: () => fetchWorkspaceGroups(workspaceId),
    enabled: !!userId,
  })
}

/** The current workspace's groups in list order. */
export function useWorkspaceGroups() {
  return useQuery(
    workspaceGroupsQuery(
      useUserId(),
      useWorkspaceStore((state) => state.currentWorkspaceId),
    ),
  )
}
