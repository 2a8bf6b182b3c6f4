import { useQuery } from '@tanstack/react-query'
import { useWorkspaceStore } from '@/stores/workspace'
import { groupQueries } from './group-queries'
import { useUserId } from '@/stores/signed-in-user'

export function useGroup(groupId: string | undefined) {
  return useQuery(groupQueries.group(useUserId(), groupId))
}

/** A group's members with their profiles, the earliest added first. */
export function useGroupMembers(groupId: string | undefined) {
  return useQuery(groupQueries.members(useUserId(), groupId))
}

export function useTaskGroups(taskId: string | undefined) {
  return useQuery(groupQueries.taskGroups(useUserId(), taskId))
}

/** Whether the viewer may create, change and delete the current workspace's groups. */
export function useIsGroupManager(): boolean {
  return useWorkspaceStore((state) => {
    const role = state.getCurrentRole()
    return role === 'owner' || role === 'admin'
  })
}
