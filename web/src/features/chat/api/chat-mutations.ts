import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { TablesInsert } from '@/lib/database.types'
import { changedRow, RefusedWriteError, type Refusal } from '@/lib/row-writes'
import { channelKeys, PROFILE_KEY } from './chat-keys'
import { NOT_AUTHENTICATED } from './chat-errors'
import type { Channel, ChatProfile, Message } from './chat-types'
import { groupConversationName } from './conversation-name'
import { appendMessage, removeMessage, type MessagePages } from './message-pages'
import { signedInUserId } from '@/stores/signed-in-user'

export interface CreateChannelInput {
  name: string
  description?: string
  flow_id?: string
  task_id?: string
  is_private?: boolean
}

export interface CreateWorkspaceChannelInput {
  name: string
  description?: string
  workspace_id: string
  is_private?: boolean
}

// The backend adds the creator as a member in the channel's own transaction.
function insertChannel(row: TablesInsert<'kb_channels'>): Promise<Channel> {
  return changedRow(backendClient.from('kb_channels').insert(row).select().single(), 'createChannel')
}

/** A procedure's refused right in the reader's words; its other failures keep their own. */
function procedureFailure(error: { code?: string; message: string }, refusal: Refusal): Error {
  return error.code === '42501' ? new RefusedWriteError(refusal) : new Error(error.message)
}

/** A flow channel, or a task's channel (the existing one when the task has one already). */
export function useCreateChannel() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: CreateChannelInput): Promise<Channel> => {
      const userId = signedInUserId(NOT_AUTHENTICATED)
      if (input.task_id) {
        const { data, error } = await backendClient.rpc('kb_open_task_channel', {
          p_task_id: input.task_id,
          p_name: input.name,
          p_description: input.description,
        })
        if (error) throw error
        return data
      }
      return insertChannel({
        name: input.name,
        description: input.description ?? null,
        flow_id: input.flow_id ?? null,
        is_private: input.is_private ?? false,
        created_by: userId,
      })
    },
    // Refused or not, the lists are read again, so they never show what the server does not hold.
    onSettled: (_channel, _error, input) => {
      if (input.flow_id) void cache.invalidateQueries({ queryKey: channelKeys.byFlow(input.flow_id) })
      if (input.task_id) void cache.invalidateQueries({ queryKey: channelKeys.byTask(input.task_id) })
    },
  })
}

export function useCreateWorkspaceChannel() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: CreateWorkspaceChannelInput): Promise<Channel> =>
      insertChannel({
        name: input.name,
        description: input.description ?? null,
        workspace_id: input.workspace_id,
        is_private: input.is_private ?? false,
        created_by: signedInUserId(NOT_AUTHENTICATED),
      }),
    onSettled: (_channel, _error, input) =>
      cache.invalidateQueries({ queryKey: channelKeys.byWorkspace(input.workspace_id) }),
  })
}

export interface SendMessageInput {
  channel_id: string
  content: string
  parent_message_id?: string | null
}

export function useSendMessage() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: SendMessageInput): Promise<Message> => {
      const userId = signedInUserId(NOT_AUTHENTICATED)
      // A running read of the list could land after the append below and drop it.
      await cache.cancelQueries({ queryKey: channelKeys.messages(input.channel_id) })
      const { data, error } = await backendClient
        .from('kb_messages')
        .insert({
          channel_id: input.channel_id,
          content: input.content,
          user_id: userId,
          parent_message_id: input.parent_message_id ?? null,
        })
        // The author comes back with the row, so a page without the profile cached still names them.
        .select('id, created_at, kb_profiles (id, username, full_name, avatar_url)')
        .single()
      if (error) throw error
      const row = data as unknown as { id: string; created_at: string; kb_profiles: ChatProfile | null }
      const profile = cache.getQueryData<ChatProfile>(PROFILE_KEY) ?? row.kb_profiles
      return {
        id: row.id,
        created_at: row.created_at,
        channel_id: input.channel_id,
        user_id: userId,
        content: input.content,
        parent_message_id: input.parent_message_id ?? null,
        message_type: 'user',
        updated_at: null,
        deleted_at: null,
        kb_profiles: profile
          ? {
              id: profile.id,
              username: profile.username,
              full_name: profile.full_name,
              avatar_url: profile.avatar_url,
            }
          : null,
        kb_message_attachments: [],
      }
    },
    onSuccess: (message) => {
      if (message.parent_message_id) {
        void cache.invalidateQueries({ queryKey: channelKeys.thread(message.parent_message_id) })
        return
      }
      cache.setQueryData<MessagePages>(channelKeys.messages(message.channel_id), (data) =>
        appendMessage(data, message),
      )
    },
  })
}

/**
 * Takes back a message of the user's that ended with neither text nor pictures (every picture
 * failed to be stored), so no empty message stays in the channel.
 */
export function useDiscardEmptyMessage() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (message: Pick<Message, 'id' | 'channel_id' | 'parent_message_id'>) => {
      const { error } = await backendClient.rpc('kb_discard_empty_message', { p_message_id: message.id })
      if (error) throw error
      return message
    },
    onSuccess: (message) => {
      if (message.parent_message_id) {
        void cache.invalidateQueries({ queryKey: channelKeys.thread(message.parent_message_id) })
        return
      }
      cache.setQueryData<MessagePages>(channelKeys.messages(message.channel_id), (data) =>
        removeMessage(data, message.id),
      )
    },
  })
}

function invalidateMessage(
  cache: QueryClient,
  row: { channel_id: string; parent_message_id: string | null },
) {
  void cache.invalidateQueries({ queryKey: channelKeys.messages(row.channel_id) })
  if (row.parent_message_id)
    void cache.invalidateQueries({ queryKey: channelKeys.thread(row.parent_message_id) })
}

export function useEditMessage() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ message_id, content }: { message_id: string; content: string }) => {
      const { data, error } = await backendClient
        .from('kb_messages')
        .update({ content })
        .eq('id', message_id)
        .select('*, kb_profiles (id, username, full_name, avatar_url)')
        .single()
      if (error) throw error
      return data
    },
    onSuccess: (row) => invalidateMessage(cache, row),
  })
}

export function useDeleteMessage() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (messageId: string) => {
      const { data, error } = await backendClient
        .from('kb_messages')
        .update({ deleted_at: new Date().toISOString() })
        .eq('id', messageId)
        .select()
        .single()
      if (error) throw error
      return data
    },
    onSuccess: (row) => invalidateMessage(cache, row),
  })
}

export function useMarkChannelRead() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (channelId: string) => {
      const userId = signedInUserId(NOT_AUTHENTICATED)
      const { error } = await backendClient
        .from('kb_channel_members')
        .update({ last_read_at: new Date().toISOString() })
        .eq('channel_id', channelId)
        .eq('user_id', userId)
      if (error) throw error
    },
    // The channel read next holds the new read time: the next visit's unread line starts there.
    onSuccess: (_none, channelId) => cache.invalidateQueries({ queryKey: channelKeys.detail(channelId) }),
  })
}

function invalidateChannel(cache: QueryClient, channel: Channel) {
  const keys: (readonly unknown[])[] = [channelKeys.detail(channel.id), channelKeys.messages(channel.id)]
  if (channel.flow_id)
    keys.push(channelKeys.byFlow(channel.flow_id), channelKeys.archivedByFlow(channel.flow_id))
  if (channel.workspace_id)
    keys.push(
      channelKeys.byWorkspace(channel.workspace_id),
      channelKeys.archivedByWorkspace(channel.workspace_id),
    )
  if (channel.task_id) keys.push(channelKeys.byTask(channel.task_id))
  if (channel.channel_type) keys.push(channelKeys.directMessages, channelKeys.archivedDirectMessages)
  for (const queryKey of keys) void cache.invalidateQueries({ queryKey })
}

/** Archiving and its notice are one write on the server, which checks the right itself. */
function useSetArchived(archived: boolean) {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (channelId: string): Promise<Channel> => {
      signedInUserId(NOT_AUTHENTICATED)
      const { data, error } = await backendClient.rpc('kb_set_channel_archived', {
        p_channel_id: channelId,
        p_archived: archived,
      })
      if (error) throw procedureFailure(error, archived ? 'archiveChannel' : 'unarchiveChannel')
      if (data.is_archived !== archived)
        throw new RefusedWriteError(archived ? 'archiveChannel' : 'unarchiveChannel')
      return data
    },
    // Refused or not, every list the channel shows in is read again, as the detail tells them.
    onSettled: (channel, _error, channelId) => {
      const known = channel ?? cache.getQueryData<Channel>(channelKeys.detail(channelId))
      if (known) invalidateChannel(cache, known)
      else void cache.invalidateQueries({ queryKey: channelKeys.detail(channelId) })
    },
  })
}

export const useArchiveChannel = () => useSetArchived(true)
export const useUnarchiveChannel = () => useSetArchived(false)

export function useOpenDirectMessage() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (otherUserId: string): Promise<Channel> => {
      const userId = signedInUserId(NOT_AUTHENTICATED)
      if (otherUserId === userId) throw new Error('Cannot create DM with yourself')
      const { data, error } = await backendClient.rpc('kb_open_direct_message', {
        p_other_user_id: otherUserId,
      })
      if (error) throw procedureFailure(error, 'openConversation')
      return data
    },
    onSuccess: () => cache.invalidateQueries({ queryKey: channelKeys.directMessages }),
  })
}

export function useOpenGroupConversation() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ userIds, name }: { userIds: string[]; name?: string }): Promise<Channel> => {
      const userId = signedInUserId(NOT_AUTHENTICATED)
      if (userIds.length < 2) throw new Error('Group DM requires at least 2 other users')
      if (userIds.includes(userId)) throw new Error('Cannot include yourself in the user list')
      let groupName = name?.trim()
      if (!groupName) {
        const { data } = await backendClient
          .from('kb_profiles')
          .select('full_name, username')
          .in('id', userIds)
          .limit(3)
        groupName = groupConversationName((data ?? []) as ChatProfile[], userIds.length)
      }
      const { data, error } = await backendClient.rpc('kb_open_group_conversation', {
        p_user_ids: userIds,
        p_name: groupName,
      })
      if (error) throw procedureFailure(error, 'openConversation')
      return data
    },
    onSuccess: () => cache.invalidateQueries({ queryKey: channelKeys.directMessages }),
  })
}
