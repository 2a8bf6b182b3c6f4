import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { workspaceGroupsQuery } from '@/entities/group/workspace-groups'
import { GROUP_ID_REQUIRED, TASK_ID_REQUIRED } from './group-errors'
import { groupKeys } from './group-keys'
import type { Group, GroupMember, TaskGroupAssignee } from './group-types'
import { signedInUserId } from '@/stores/signed-in-user'

async function fetchGroup(groupId: string): Promise<Group> {
  signedInUserId()
  if (!groupId) throw new Error(GROUP_ID_REQUIRED)
  const { data, error } = await backendClient.from('kb_groups').select('*').eq('id', groupId).single()
  if (error) throw error
  return data
}

async function fetchGroupMembers(groupId: string): Promise<GroupMember[]> {
  signedInUserId()
  if (!groupId) throw new Error(GROUP_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_group_members')
    .select('*, kb_profiles!kb_group_members_user_id_fkey(*)')
    .eq('group_id', groupId)
    .order('added_at', { ascending: true })
  if (error) throw error
  return (data ?? []) as GroupMember[]
}

async function fetchTaskGroups(taskId: string): Promise<TaskGroupAssignee[]> {
  signedInUserId()
  if (!taskId) throw new Error(TASK_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_task_group_assignees')
    .select('*, kb_groups(*)')
    .eq('task_id', taskId)
  if (error) throw error
  return data
}

// A missing row is no reason to ask again; other failures get the cache's usual retries.
function retryUnlessMissing(failureCount: number, error: Error): boolean {
  return (error as { code?: string }).code !== 'PGRST116' && failureCount < 3
}

export const groupQueries = {
  workspace: workspaceGroupsQuery,
  group: (userId: string | undefined, groupId: string | undefined) =>
    queryOptions({
      queryKey: groupKeys.group(groupId),
      queryFn: () => fetchGroup(groupId ?? ''),
      enabled: !!userId,
      retry: retryUnlessMissing,
    }),
  members: (userId: string | undefined, groupId: string | undefined) =>
    queryOptions({
      queryKey: groupKeys.members(groupId),
      queryFn: () => fetchGroupMembers(groupId ?? ''),
      enabled: !!userId,
    }),
  taskGroups: (userId: string | undefined, taskId: string | undefined) =>
    queryOptions({
      queryKey: groupKeys.taskGroups(taskId),
      queryFn: () => fetchTaskGroups(taskId ?? ''),
      enabled: !!userId,
    }),
}
