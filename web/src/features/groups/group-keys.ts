import { workspaceGroupsKey } from '@/entities/group/workspace-groups'

/** Every cache key of groups, their members and task assignments; invalidation matches by prefix. */
export const groupKeys = {
  all: ['groups'] as const,
  workspace: workspaceGroupsKey,
  group: (groupId: string | null | undefined) => ['groups', 'group', groupId ?? ''] as const,
  members: (groupId: string | null | undefined) => ['groups', 'group', groupId ?? '', 'members'] as const,
  taskGroups: (taskId: string | null | undefined) => ['groups', 'task-groups', taskId ?? ''] as const,
}
