/** Every cache key of chat; invalidation matches by prefix, so a live list also refreshes its archived list. */
export const channelKeys = {
  all: ['channels'] as const,
  byFlow: (flowId: string | undefined) => ['channels', 'flow', flowId ?? ''] as const,
  archivedByFlow: (flowId: string | undefined) => ['channels', 'flow', flowId ?? '', 'archived'] as const,
  byWorkspace: (workspaceId: string | undefined) => ['channels', 'workspace', workspaceId ?? ''] as const,
  archivedByWorkspace: (workspaceId: string | undefined) =>
    ['channels', 'workspace', workspaceId ?? '', 'archived'] as const,
  byTask: (taskId: string | undefined) => ['channels', 'task', taskId ?? ''] as const,
  directMessages: ['channels', 'dm'] as const,
  archivedDirectMessages: ['channels', 'dm', 'archived'] as const,
  detail: (channelId: string | undefined) => ['channels', 'detail', channelId ?? ''] as const,
  /** Under the channel's detail, so whatever refreshes the channel asks the right again. */
  canManage: (channelId: string | undefined) =>
    ['channels', 'detail', channelId ?? '', 'can-manage'] as const,
  messages: (channelId: string | undefined) => ['channels', 'messages', channelId ?? ''] as const,
  thread: (messageId: string | undefined) => ['channels', 'thread', messageId ?? ''] as const,
  members: (channelId: string | undefined) => ['channels', 'members', channelId ?? ''] as const,
}

export const allUsersKey = (userId: string | undefined) =>
  ['users', 'shared-workspaces', userId ?? ''] as const
export const taskMentionMembersKey = (taskId: string | undefined) =>
  ['task-mention-members', taskId ?? ''] as const
export const mentionMembersKey = (scope: string, id: string | undefined) =>
  ['channels', 'mention-members', scope, id ?? ''] as const

/** The signed-in user's profile, cached by the workspace area under this key. */
export const PROFILE_KEY = ['profile'] as const
