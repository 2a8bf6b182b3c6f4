import { useQueryClient } from '@tanstack/react-query'
import type { RealtimePostgresChangesPayload } from '@supabase/supabase-js'
import { useEffect, useRef } from 'react'
import { backendClient } from '@/lib/backend-client'
import { followTableChanges, type ChannelClose, type TableBinding } from '@/lib/realtime-channels'
import { useChannel } from './chat-hooks'
import { channelKeys } from './chat-keys'
import { useUserId } from '@/stores/signed-in-user'
import {
  MESSAGE_SELECT,
  type Channel,
  type ChatProfile,
  type Message,
  type MentionCandidate,
  type MessageAttachment,
} from './chat-types'
import {
  addAttachment,
  appendMessage,
  holdsMessage,
  patchMessage,
  removeMessage,
  type MessagePages,
} from './message-pages'
import { useMentionMembers } from './mention-members'

type Row = Record<string, unknown>

interface Binding extends TableBinding {
  onChange(payload: RealtimePostgresChangesPayload<Row>): void
}

/**
 * One named realtime channel with its table bindings for as long as the caller is mounted.
 * `onJoined` hears each join with the time this caller began to follow, so what changed before
 * can be read again.
 */
function useTableChanges(
  name: string | null,
  bindings: Binding[],
  { close = 'unsubscribe', onJoined }: { close?: ChannelClose; onJoined?: (since: number) => void } = {},
) {
  const latest = useRef({ bindings, onJoined })
  useEffect(() => {
    latest.current = { bindings, onJoined }
  })
  const shape = bindings.map((b) => `${b.table}|${b.event}|${b.filter}`).join(';')
  useEffect(() => {
    if (!name) return
    const since = Date.now()
    // Shared with any other view of the same name that is open, or still closing, at this moment.
    return followTableChanges(
      name,
      latest.current.bindings,
      (i, payload) => latest.current.bindings[i]?.onChange(payload),
      {
        close,
        onStatus: (status) => {
          if (status === 'SUBSCRIBED') latest.current.onJoined?.(since)
        },
      },
    )
  }, [name, shape, close])
}

/**
 * The author's profile as the page already holds it: the open channel's member list, else the
 * people who may write there (those the composer offers to mention); undefined for anyone else.
 */
function knownProfile(
  channel: Channel | undefined,
  writers: MentionCandidate[],
  userId: string | null,
): ChatProfile | undefined {
  const profile = channel?.kb_channel_members?.find((m) => m.user_id === userId)?.kb_profiles
  return profile ?? writers.find((person) => person.id === userId)
}

/** New, changed and removed messages of the open channel, patched into its pages. */
export function useMessagesRealtime(channelId: string | undefined) {
  const cache = useQueryClient()
  const key = channelKeys.messages(channelId)
  const { members: writers } = useMentionMembers(useChannel(channelId).data)
  const onMessage = (payload: RealtimePostgresChangesPayload<Row>) => {
    if (payload.eventType === 'DELETE') {
      const old = payload.old as Partial<Message>
      if (old.parent_message_id) {
        void cache.invalidateQueries({ queryKey: channelKeys.thread(old.parent_message_id) })
        return
      }
      if (old.id) cache.setQueryData<MessagePages>(key, (data) => removeMessage(data, old.id as string))
      return
    }
    const row = payload.new as unknown as Message
    if (row.parent_message_id) {
      void cache.invalidateQueries({ queryKey: channelKeys.thread(row.parent_message_id) })
      return
    }
    if (payload.eventType === 'UPDATE') {
      cache.setQueryData<MessagePages>(key, (data) =>
        row.deleted_at ? removeMessage(data, row.id) : patchMessage(data, row),
      )
      return
    }
    if (holdsMessage(cache.getQueryData<MessagePages>(key), row.id)) return
    // A message by someone whose profile the page holds is drawn from the event at once: its
    // pictures are stored after it, arriving by their own events. Anyone else's is read back for
    // its author.
    const author = knownProfile(
      cache.getQueryData<Channel>(channelKeys.detail(channelId)),
      writers,
      row.user_id,
    )
    if (author) {
      cache.setQueryData<MessagePages>(key, (pages) =>
        appendMessage(pages, { ...row, kb_profiles: author, kb_message_attachments: [] }),
      )
      return
    }
    void (async () => {
      const { data } = await backendClient
        .from('kb_messages')
        .select(MESSAGE_SELECT)
        .eq('id', row.id)
        .maybeSingle()
      if (!data) {
        void cache.invalidateQueries({ queryKey: key })
        return
      }
      cache.setQueryData<MessagePages>(key, (pages) => appendMessage(pages, data))
    })()
  }
  // Messages held from an earlier visit miss what was written while nobody here followed them.
  const onJoined = (since: number) => {
    const held = cache.getQueryState(key)
    if (held?.data && held.dataUpdatedAt < since) void cache.invalidateQueries({ queryKey: key })
  }
  useTableChanges(
    channelId ? `messages:${channelId}` : null,
    [
      { table: 'kb_messages', event: '*', filter: `channel_id=eq.${channelId}`, onChange: onMessage },
      {
        // Pictures are stored after their message: they join it as they arrive.
        table: 'kb_message_attachments',
        event: 'INSERT',
        filter: `channel_id=eq.${channelId}`,
        onChange: (payload) =>
          cache.setQueryData<MessagePages>(key, (data) =>
            addAttachment(data, payload.new as unknown as MessageAttachment),
          ),
      },
    ],
    { onJoined },
  )
}

export function useChannelDetailsRealtime(channelId: string | undefined) {
  const cache = useQueryClient()
  useTableChanges(channelId ? `channel-details:${channelId}` : null, [
    {
      table: 'kb_channels',
      event: 'UPDATE',
      filter: `id=eq.${channelId}`,
      onChange: () => void cache.invalidateQueries({ queryKey: channelKeys.detail(channelId) }),
    },
  ])
}

export function useChannelMembersRealtime(channelId: string | undefined) {
  const cache = useQueryClient()
  useTableChanges(channelId ? `channel-members:${channelId}` : null, [
    {
      table: 'kb_channel_members',
      event: '*',
      filter: `channel_id=eq.${channelId}`,
      onChange: () => {
        void cache.invalidateQueries({ queryKey: channelKeys.members(channelId) })
        void cache.invalidateQueries({ queryKey: channelKeys.detail(channelId) })
      },
    },
  ])
}

/** What the channel view follows: its messages, its row and its members. */
export function useChannelRealtime(channelId: string | undefined) {
  useMessagesRealtime(channelId)
  useChannelDetailsRealtime(channelId)
  useChannelMembersRealtime(channelId)
}

export function useFlowChannelsRealtime(flowId: string | undefined) {
  const cache = useQueryClient()
  useTableChanges(flowId ? `flow-channels:${flowId}` : null, [
    {
      table: 'kb_channels',
      event: '*',
      filter: `flow_id=eq.${flowId}`,
      onChange: () => void cache.invalidateQueries({ queryKey: channelKeys.byFlow(flowId) }),
    },
  ])
}

/** Someone opened a conversation with the user: the conversation lists are read again. */
export function useDirectMessageMembershipSync() {
  const cache = useQueryClient()
  const userId = useUserId()
  useTableChanges(
    userId ? 'dm-membership-changes' : null,
    [
      {
        table: 'kb_channel_members',
        event: 'INSERT',
        filter: `user_id=eq.${userId}`,
        onChange: () => void cache.invalidateQueries({ queryKey: channelKeys.directMessages }),
      },
    ],
    { close: 'remove' },
  )
}
