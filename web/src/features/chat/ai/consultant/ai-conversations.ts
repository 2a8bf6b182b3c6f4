import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Tables } from '@/lib/database.types'
import { changedRow, changedRows } from '@/lib/row-writes'
import { signedInUserId, useUserId } from '@/stores/signed-in-user'
import { aiConversationKeys } from './ai-conversation-keys'

export type AIConversation = Tables<'kb_ai_conversations'>
export type AIMessage = Tables<'kb_ai_messages'>

export type ConsultantContext =
  | { type: 'flow'; flowId: string }
  | { type: 'workspace'; workspaceId: string }
  | { type: 'task'; taskId: string }

function logged<T>(hook: string, what: string, run: () => Promise<T>): Promise<T> {
  return run().catch((err: unknown) => {
    console.error(`[${hook}] Error ${what}:`, err)
    throw err
  })
}

async function conversationsOf(column: 'flow_id' | 'workspace_id', id: string): Promise<AIConversation[]> {
  const { data, error } = await backendClient
    .from('kb_ai_conversations')
    .select('*')
    .eq(column, id)
    .eq('user_id', signedInUserId())
    .order('updated_at', { ascending: false })
  if (error) throw error
  return data
}

export const aiConversationQueries = {
  byFlow: (flowId: string | undefined) =>
    queryOptions({
      queryKey: aiConversationKeys.byFlow(flowId ?? ''),
      queryFn: () =>
        logged('useAIConversations', 'fetching conversations', () => {
          if (!flowId) throw new Error('Flow ID is required')
          return conversationsOf('flow_id', flowId)
        }),
    }),
  byWorkspace: (workspaceId: string | undefined) =>
    queryOptions({
      queryKey: aiConversationKeys.byWorkspace(workspaceId ?? ''),
      queryFn: () =>
        logged('useWorkspaceAIConversations', 'fetching conversations', () => {
          if (!workspaceId) throw new Error('Workspace ID is required')
          return conversationsOf('workspace_id', workspaceId)
        }),
    }),
  messages: (conversationId: string | undefined) =>
    queryOptions({
      queryKey: aiConversationKeys.messages(conversationId ?? ''),
      queryFn: () =>
        logged('useAIMessages', 'fetching messages', async () => {
          if (!conversationId) throw new Error('Conversation ID is required')
          const { data, error } = await backendClient
            .from('kb_ai_messages')
            .select('*')
            .eq('conversation_id', conversationId)
            .order('created_at')
          if (error) throw error
          return data
        }),
    }),
}

export function useAIConversations(flowId: string | undefined) {
  return useQuery({ ...aiConversationQueries.byFlow(flowId), enabled: !!useUserId() && !!flowId })
}

export function useWorkspaceAIConversations(workspaceId: string | undefined) {
  return useQuery({
    ...aiConversationQueries.byWorkspace(workspaceId),
    enabled: !!useUserId() && !!workspaceId,
  })
}

export function useAIMessages(conversationId: string | undefined) {
  return useQuery({
    ...aiConversationQueries.messages(conversationId),
    enabled: !!useUserId() && !!conversationId,
  })
}

const listKeyOf = (row: Pick<AIConversation, 'flow_id' | 'workspace_id' | 'task_id'>) =>
  row.flow_id
    ? aiConversationKeys.byFlow(row.flow_id)
    : row.workspace_id
      ? aiConversationKeys.byWorkspace(row.workspace_id)
      : aiConversationKeys.byTask(row.task_id ?? '')

export function useCreateAIConversation() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: (context: { flowId?: string; workspaceId?: string; taskId?: string }) =>
      logged('useCreateAIConversation', 'creating conversation', async () => {
        if (!context.flowId && !context.workspaceId && !context.taskId) {
          throw new Error('At least one context (flowId, workspaceId, or taskId) is required')
        }
        const { data, error } = await backendClient
          .from('kb_ai_conversations')
          .insert({
            user_id: signedInUserId(),
            flow_id: context.flowId ?? null,
            workspace_id: context.workspaceId ?? null,
            task_id: context.taskId ?? null,
            title: 'New conversation',
          })
          .select()
          .single()
        if (error) throw error
        return data
      }),
    onSuccess: (row) => void cache.invalidateQueries({ queryKey: listKeyOf(row) }),
  })
}

export function useRenameAIConversation() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: ({ conversationId, title }: { conversationId: string; title: string }) =>
      logged('useRenameAIConversation', 'renaming conversation', () =>
        changedRow(
          backendClient
            .from('kb_ai_conversations')
            .update({ title, updated_at: new Date().toISOString() })
            .eq('id', conversationId)
            .select()
            .single(),
          'updateAIConversation',
        ),
      ),
    onSuccess: (row) => {
      void cache.invalidateQueries({ queryKey: aiConversationKeys.detail(row.id) })
      void cache.invalidateQueries({ queryKey: listKeyOf(row) })
    },
  })
}

export function useDeleteAIConversation() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: (id: string) =>
      logged('useDeleteAIConversation', 'deleting conversation', async () => {
        signedInUserId()
        await changedRows(
          backendClient.from('kb_ai_conversations').delete().eq('id', id).select('id'),
          'deleteAIConversation',
        )
      }),
    onSuccess: () => void cache.invalidateQueries({ queryKey: aiConversationKeys.all }),
  })
}

/** Stores one turn of a conversation; a deleted conversation refuses it. */
export async function storeAIMessage(conversationId: string, role: 'user' | 'assistant', content: string) {
  await changedRows(
    backendClient
      .from('kb_ai_messages')
      .insert({ conversation_id: conversationId, role, content })
      .select('id'),
    'saveAIMessage',
  )
}

/** Moves the conversation to the top of its list, and reads back the title the server may have set. */
export async function touchAIConversation(conversationId: string): Promise<string> {
  const row = await changedRow(
    backendClient
      .from('kb_ai_conversations')
      .update({ updated_at: new Date().toISOString() })
      .eq('id', conversationId)
      .select('title')
      .single(),
    'updateAIConversation',
  )
  return row.title
}
