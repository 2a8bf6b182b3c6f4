import { keepPreviousData, useInfiniteQuery, usePrefetchInfiniteQuery, useQuery } from '@tanstack/react-query'
import { chatQueries } from './chat-queries'
import { useUserId } from '@/stores/signed-in-user'

export const useChannels = (flowId: string | undefined) =>
  useQuery(chatQueries.flowChannels(useUserId(), flowId))
export const useArchivedChannels = (flowId: string | undefined) =>
  useQuery(chatQueries.flowChannels(useUserId(), flowId, true))
export const useWorkspaceChannels = (workspaceId: string | undefined) =>
  useQuery(chatQueries.workspaceChannels(useUserId(), workspaceId))
export const useArchivedWorkspaceChannels = (workspaceId: string | undefined) =>
  useQuery(chatQueries.workspaceChannels(useUserId(), workspaceId, true))
export const useChannel = (channelId: string | undefined) =>
  useQuery(chatQueries.channel(useUserId(), channelId))
export const useCanManageChannel = (channelId: string | undefined) =>
  useQuery(chatQueries.canManage(useUserId(), channelId))
export const useTaskChannel = (taskId: string | undefined) =>
  useQuery(chatQueries.taskChannel(useUserId(), taskId))
export const useDirectMessages = () => useQuery(chatQueries.directMessages(useUserId()))
export const useArchivedDirectMessages = () => useQuery(chatQueries.directMessages(useUserId(), true))
export const useThreadReplies = (messageId: string | undefined) =>
  useQuery(chatQueries.thread(useUserId(), messageId))
export const useAllUsers = () => useQuery(chatQueries.allUsers(useUserId()))

/** Starts reading the channel's newest messages, when none are held, without waiting on them. */
export const usePrefetchMessages = (channelId: string) =>
  usePrefetchInfiniteQuery(chatQueries.messages(useUserId(), channelId))

/** The channel's top-level messages in pages; while another channel's first page loads, the last one stays. */
export function useInfiniteMessages(channelId: string | undefined) {
  return useInfiniteQuery({
    ...chatQueries.messages(useUserId(), channelId),
    placeholderData: keepPreviousData,
  })
}
