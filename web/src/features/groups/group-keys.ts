/** Every cache key of groups, their members and task assignments; invalidation matches by prefix. */
export const groupKeys = {
  all: ['groups'] as const,
  workspace: (workspaceId: string | null | undefined) =>
    ['groups', 'workspace', workspaceId || 'all'] as const,
  group: (groupId: string | null | undefined) => ['groups', 'group', groupId ?? ''] as const,
  members: (groupId: string | null | undefined) => ['groups', 'group', groupId ?? '', 'members'] as const,
  taskGroups: (taskId: string | null | undefined) => ['groups', 'task-groups', taskId ?? ''] as const,
}
