export const aiConversationKeys = {
  all: ['ai-conversations'] as const,
  byFlow: (flowId: string) => ['ai-conversations', 'flow', flowId] as const,
  byWorkspace: (workspaceId: string) => ['ai-conversations', 'workspace', workspaceId] as const,
  byTask: (taskId: string) => ['ai-conversations', 'task', taskId] as const,
  detail: (id: string) => ['ai-conversations', 'detail', id] as const,
  messages: (conversationId: string) => ['ai-conversations', 'messages', conversationId] as const,
}
