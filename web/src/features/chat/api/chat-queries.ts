import { infiniteQueryOptions, queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { allUsersKey, channelKeys } from './chat-keys'
import { CHANNEL_NOT_FOUND, ChannelUnreachableError, NOT_AUTHENTICATED } from './chat-errors'
import {
  CHANNEL_SELECT,
  MESSAGE_SELECT,
  type Channel,
  type ChatProfile,
  type Message,
  type MessageCursor,
  type MessagePage,
  type TaskChannel,
} from './chat-types'
import { FIRST_PAGE_SIZE, OLDER_PAGE_SIZE, pageFromRows } from './message-pages'

function logged(context: string, error: unknown): never {
  console.error(context, error)
  throw error
}

function channelList(
  column: 'flow_id' | 'workspace_id',
  id: string | undefined,
  archived: boolean,
  missing: string,
  context: string,
) {
  return async (): Promise<Channel[]> => {
    if (!id) throw new Error(missing)
    const { data, error } = await backendClient
      .from('kb_channels')
      .select(CHANNEL_SELECT)
      .eq(column, id)
      .eq('is_archived', archived)
      .order('created_at', { ascending: true })
    if (error) logged(context, error)
    return data
  }
}

async function fetchConversations(userId: string | undefined, archived: boolean): Promise<Channel[]> {
  if (!userId) throw new Error(NOT_AUTHENTICATED)
  const memberships = await backendClient
    .from('kb_channel_members')
    .select('channel_id')
    .eq('user_id', userId)
  if (memberships.error) logged('[useDirectMessages] Error fetching member channels:', memberships.error)
  const ids = (memberships.data ?? []).map((row: { channel_id: string }) => row.channel_id)
  if (ids.length === 0) return []
  const { data, error } = await backendClient
    .from('kb_channels')
    .select(CHANNEL_SELECT)
    .in('channel_type', ['dm', 'group_dm'])
    .eq('is_archived', archived)
    .in('id', ids)
    .order('updated_at', { ascending: false })
  if (error) logged('[useDirectMessages] Error fetching DMs:', error)
  return data
}

/**
 * One page of a channel's top-level messages, newest first from the cursor on. The cursor is the
 * time and the id of the oldest message held, so messages sharing a time at a page edge are kept.
 */
export async function fetchMessagePage(
  channelId: string,
  cursor: MessageCursor | undefined,
): Promise<MessagePage> {
  const limit = cursor ? OLDER_PAGE_SIZE : FIRST_PAGE_SIZE
  let query = backendClient
    .from('kb_messages')
    .select(MESSAGE_SELECT)
    .eq('channel_id', channelId)
    .is('parent_message_id', null)
    .is('deleted_at', null)
  if (cursor) {
    const at = `"${cursor.createdAt}"`
    query = query.or(`created_at.lt.${at},and(created_at.eq.${at},id.lt.${cursor.id})`)
  }
  const { data, error } = await query
    .order('created_at', { ascending: false })
    .order('id', { ascending: false })
    .limit(limit)
  if (error) logged('[useInfiniteMessages] Error fetching messages:', error)
  return pageFromRows(data, limit)
}

/**
 * Whether the user may archive the channel: its creator, or an owner or admin of its flow. The
 * server's own rule answers, so the page offers exactly what the server allows.
 */
export async function canManageChannel(channelId: string): Promise<boolean> {
  const { data, error } = await backendClient.rpc('kb_can_manage_channel', { p_channel_id: channelId })
  if (error) throw error
  return data === true
}

export const chatQueries = {
  flowChannels: (userId: string | undefined, flowId: string | undefined, archived = false) =>
    queryOptions({
      queryKey: archived ? channelKeys.archivedByFlow(flowId) : channelKeys.byFlow(flowId),
      enabled: !!userId && !!flowId,
      queryFn: channelList(
        'flow_id',
        flowId,
        archived,
        'Flow ID is required',
        archived
          ? '[useArchivedChannels] Error fetching archived channels:'
          : '[useChannels] Error fetching channels:',
      ),
    }),
  workspaceChannels: (userId: string | undefined, workspaceId: string | undefined, archived = false) =>
    queryOptions({
      queryKey: archived
        ? channelKeys.archivedByWorkspace(workspaceId)
        : channelKeys.byWorkspace(workspaceId),
      enabled: !!userId && !!workspaceId,
      queryFn: channelList(
        'workspace_id',
        workspaceId,
        archived,
        'Workspace ID is required',
        archived
          ? '[useArchivedWorkspaceChannels] Error fetching archived channels:'
          : '[useWorkspaceChannels] Error fetching channels:',
      ),
    }),
  channel: (userId: string | undefined, channelId: string | undefined) =>
    queryOptions({
      queryKey: channelKeys.detail(channelId),
      enabled: !!userId && !!channelId,
      queryFn: async (): Promise<Channel> => {
        if (!channelId) throw new Error('Channel ID is required')
        const { data, error, status } = await backendClient
          .from('kb_channels')
          .select(CHANNEL_SELECT)
          .eq('id', channelId)
          .maybeSingle()
          // The query's own retries below decide, so a lost connection is told soon.
          .retry(false)
        if (error && (status === 0 || status >= 500)) throw new ChannelUnreachableError(error)
        if (error || !data) throw new Error(CHANNEL_NOT_FOUND)
        return data
      },
      // A refusal stays a refusal; a lost connection may come back.
      retry: (failures, error) => error instanceof ChannelUnreachableError && failures < 2,
    }),
  canManage: (userId: string | undefined, channelId: string | undefined) =>
    queryOptions({
      queryKey: channelKeys.canManage(channelId),
      enabled: !!userId && !!channelId,
      queryFn: () => {
        if (!channelId) throw new Error('Channel ID is required')
        return canManageChannel(channelId)
      },
    }),
  taskChannel: (userId: string | undefined, taskId: string | undefined) =>
    queryOptions({
      queryKey: channelKeys.byTask(taskId),
      enabled: !!userId && !!taskId,
      queryFn: async (): Promise<TaskChannel | null> => {
        if (!taskId) throw new Error('Task ID is required')
        const { data, error } = await backendClient
          .from('kb_channels')
          .select('*, kb_messages (count)')
          .eq('task_id', taskId)
          .maybeSingle()
        if (error) throw error
        if (!data) return null
        const { kb_messages: counted, ...channel } = data as Channel & { kb_messages?: { count: number }[] }
        return { ...channel, message_count: counted?.[0]?.count ?? 0 }
      },
    }),
  directMessages: (userId: string | undefined, archived = false) =>
    queryOptions({
      queryKey: archived ? channelKeys.archivedDirectMessages : channelKeys.directMessages,
      enabled: !!userId,
      queryFn: () => fetchConversations(userId, archived),
    }),
  messages: (userId: string | undefined, channelId: string | undefined) =>
    infiniteQueryOptions({
      queryKey: channelKeys.messages(channelId),
      enabled: !!userId && !!channelId,
      staleTime: 30_000,
      initialPageParam: undefined as MessageCursor | undefined,
      // "Next" pages are older ones; newer messages only ever enter by appending.
      getNextPageParam: (oldest: MessagePage) => (oldest.hasMore ? oldest.oldestCursor : undefined),
      queryFn: ({ pageParam }) => {
        if (!channelId) throw new Error('Channel ID is required')
        return fetchMessagePage(channelId, pageParam)
      },
    }),
  thread: (userId: string | undefined, messageId: string | undefined) =>
    queryOptions({
      queryKey: channelKeys.thread(messageId),
      enabled: !!userId && !!messageId,
      // The realtime feed marks a thread stale when a reply comes or changes; until then a message
      // scrolled back into view draws the replies it had without asking again.
      staleTime: 30_000,
      queryFn: async (): Promise<Message[]> => {
        if (!messageId) throw new Error('Message ID is required')
        const { data, error } = await backendClient
          .from('kb_messages')
          .select(MESSAGE_SELECT)
          .eq('parent_message_id', messageId)
          .is('deleted_at', null)
          .order('created_at', { ascending: true })
          .order('id', { ascending: true })
        if (error) throw error
        return data
      },
    }),
  allUsers: (userId: string | undefined) =>
    queryOptions({
      queryKey: allUsersKey(userId),
      enabled: !!userId,
      queryFn: async (): Promise<ChatProfile[]> => {
        if (!userId) throw new Error(NOT_AUTHENTICATED)
        const mine = await backendClient
          .from('kb_workspace_members')
          .select('workspace_id')
          .eq('user_id', userId)
        if (mine.error) logged('[useAllUsers] Error fetching user workspaces:', mine.error)
        const workspaceIds = (mine.data ?? []).map((row: { workspace_id: string }) => row.workspace_id)
        if (workspaceIds.length === 0) return []
        const { data, error } = await backendClient
          .from('kb_workspace_members')
          .select('user_id, kb_profiles!inner (id, username, full_name, avatar_url)')
          .in('workspace_id', workspaceIds)
          .neq('user_id', userId)
        if (error) logged('[useAllUsers] Error fetching shared workspace members:', error)
        return peopleByName(
          ((data ?? []) as unknown as { kb_profiles: ChatProfile }[]).map((row) => row.kb_profiles),
        )
      },
    }),
}

/** One entry per person, the first met, sorted by full name in the reader's locale. */
export function peopleByName(profiles: ChatProfile[]): ChatProfile[] {
  const seen = new Map<string, ChatProfile>()
  for (const p of profiles) if (p && !seen.has(p.id)) seen.set(p.id, p)
  return [...seen.values()].sort((a, b) =>
    (a.full_name ?? '').toLowerCase().localeCompare((b.full_name ?? '').toLowerCase()),
  )
}
