import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query'
import { everyFlowTaskList } from '@/entities/task/flow-task-keys'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import { useWorkspaceStore } from '@/stores/workspace'
import { NO_WORKSPACE_SELECTED } from './group-errors'
import { groupKeys } from './group-keys'
import type { Group, GroupColor, TaskGroupsChange } from './group-types'
import { signedInUserId } from '@/stores/signed-in-user'

export interface CreateGroupInput {
  name: string
  description: string | null
  color: GroupColor
  icon: string
  /** The first members; the group and they are stored together or not at all. */
  memberIds?: string[]
  /**
   * The new group's id, chosen by the caller: a retry of the same creation passes the same id and
   * is answered the group the first try made instead of making a second one.
   */
  id?: string
}

export type GroupUpdates = Partial<Pick<Group, 'name' | 'description' | 'color' | 'icon'>>

const currentWorkspaceId = () => useWorkspaceStore.getState().currentWorkspaceId

export async function createGroup(input: CreateGroupInput): Promise<Group> {
  signedInUserId()
  const workspaceId = currentWorkspaceId()
  if (!workspaceId) throw new Error(NO_WORKSPACE_SELECTED)
  // The creator and the list position are set by the backend.
  const { data, error } = await backendClient.rpc('kb_create_group', {
    p_workspace_id: workspaceId,
    p_name: input.name,
    ...(input.description === null ? {} : { p_description: input.description }),
    p_color: input.color,
    p_icon: input.icon,
    p_member_ids: input.memberIds ?? [],
    p_id: input.id ?? crypto.randomUUID(),
  })
  if (error) throw error
  return data
}

/** The group's own entries and the workspace's list, which shows member counts. */
function invalidateGroup(cache: QueryClient, groupId: string) {
  return Promise.all([
    cache.invalidateQueries({ queryKey: groupKeys.members(groupId), refetchType: 'all' }),
    cache.invalidateQueries({ queryKey: groupKeys.group(groupId), exact: true, refetchType: 'all' }),
    cache.invalidateQueries({ queryKey: groupKeys.workspace(currentWorkspaceId()), refetchType: 'all' }),
  ])
}

export function useCreateGroup() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: createGroup,
    onSuccess: () => cache.invalidateQueries({ queryKey: groupKeys.workspace(currentWorkspaceId()) }),
  })
}

export function useUpdateGroup() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id, updates }: { id: string; updates: GroupUpdates }): Promise<Group> => {
      return changedRow(
        backendClient.from('kb_groups').update(updates).eq('id', id).select().single(),
        'updateGroup',
      )
    },
    onSuccess: (_group, { id }) =>
      Promise.all([
        cache.invalidateQueries({ queryKey: groupKeys.workspace(currentWorkspaceId()) }),
        cache.invalidateQueries({ queryKey: groupKeys.group(id), exact: true }),
      ]),
  })
}

export function useDeleteGroup() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (groupId: string): Promise<void> => {
      await changedRows(
        backendClient.from('kb_groups').delete().eq('id', groupId).select('id'),
        'deleteGroup',
      )
    },
    onSuccess: () => cache.invalidateQueries({ queryKey: groupKeys.workspace(currentWorkspaceId()) }),
  })
}

export function useAddGroupMembers() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ groupId, userIds }: { groupId: string; userIds: string[] }) => {
      signedInUserId()
      // Who added them is the caller, set by the backend.
      return changedRows(
        backendClient
          .from('kb_group_members')
          .insert(userIds.map((userId) => ({ group_id: groupId, user_id: userId })))
          .select(),
        'addGroupMembers',
      )
    },
    onSuccess: (_rows, { groupId }) => invalidateGroup(cache, groupId),
  })
}

export function useRemoveGroupMember() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ groupId, userId }: { groupId: string; userId: string }): Promise<void> => {
      await changedRows(
        backendClient
          .from('kb_group_members')
          .delete()
          .eq('group_id', groupId)
          .eq('user_id', userId)
          .select('id'),
        'removeMember',
      )
    },
    onSuccess: (_nothing, { groupId }) => invalidateGroup(cache, groupId),
  })
}

/** Makes the task's groups exactly the given ones in one backend transaction. */
export function useSetTaskGroups() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      taskId,
      groupIds,
    }: {
      taskId: string
      groupIds: string[]
    }): Promise<TaskGroupsChange> => {
      const { data, error } = await backendClient.rpc('kb_set_task_groups', {
        p_task_id: taskId,
        p_group_ids: groupIds,
      })
      if (error) throw error
      const change = data as Omit<TaskGroupsChange, 'groupIds'>
      return { taskId, groupIds, added: change.added, removed: change.removed }
    },
    // The board's cards show the task's groups from the board's own read.
    onSuccess: (_change, { taskId }) =>
      Promise.all([
        cache.invalidateQueries({ queryKey: groupKeys.taskGroups(taskId) }),
        cache.invalidateQueries(everyFlowTaskList),
      ]),
  })
}
