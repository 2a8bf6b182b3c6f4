import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { useUserId } from '@/stores/signed-in-user'
import { NOTIFICATION_SELECT, type Notification } from './notification'
import { notificationKeys } from './notification-keys'

export const USER_ID_REQUIRED = 'User ID is required'
const LIST_SIZE = 50

function required(userId: string | undefined): string {
  if (!userId) throw new Error(USER_ID_REQUIRED)
  return userId
}

/**
 * The newest rows the page lists. Direct messages are left out here, not after the fetch, so a
 * run of them can never take every place of the page while older notifications wait unseen.
 */
export function notificationListQuery(userId: string | undefined) {
  return queryOptions({
    queryKey: notificationKeys.list(userId),
    queryFn: async (): Promise<Notification[]> => {
      const { data, error } = await backendClient
        .from('kb_notifications')
        .select(NOTIFICATION_SELECT)
        .eq('user_id', required(userId))
        .neq('type', 'dm')
        .order('created_at', { ascending: false })
        .limit(LIST_SIZE)
      if (error) throw error
      return data as unknown as Notification[]
    },
    enabled: !!userId,
  })
}

function unreadCountQuery(key: readonly string[], userId: string | undefined, withDMs: boolean) {
  return queryOptions({
    queryKey: key,
    queryFn: async (): Promise<number> => {
      let query = backendClient
        .from('kb_notifications')
        .select('id', { count: 'exact', head: true })
        .eq('user_id', required(userId))
        .eq('is_read', false)
      if (!withDMs) query = query.neq('type', 'dm')
      const { count, error } = await query
      if (error) throw error
      return count ?? 0
    },
    enabled: !!userId,
  })
}

export const unreadNotificationCountQuery = (userId: string | undefined) =>
  unreadCountQuery(notificationKeys.unread(userId), userId, true)

export const unreadNotificationCountExcludingDMsQuery = (userId: string | undefined) =>
  unreadCountQuery(notificationKeys.unreadExcludingDMs(userId), userId, false)

/** Unread direct-message rows per conversation id. */
export function directMessageUnreadCountsQuery(userId: string | undefined) {
  return queryOptions({
    queryKey: notificationKeys.dmCounts(userId),
    queryFn: async (): Promise<Record<string, number>> => {
      const { data, error } = await backendClient
        .from('kb_notifications')
        .select('channel_id')
        .eq('user_id', required(userId))
        .eq('is_read', false)
        .eq('type', 'dm')
      if (error) throw error
      const counts: Record<string, number> = {}
      for (const { channel_id } of data) if (channel_id) counts[channel_id] = (counts[channel_id] ?? 0) + 1
      return counts
    },
    enabled: !!userId,
  })
}

export const useNotifications = () => useQuery(notificationListQuery(useUserId()))
export const useUnreadNotificationCount = () => useQuery(unreadNotificationCountQuery(useUserId()))
export const useUnreadNotificationCountExcludingDMs = () =>
  useQuery(unreadNotificationCountExcludingDMsQuery(useUserId()))
export const useDirectMessageUnreadCounts = () => useQuery(directMessageUnreadCountsQuery(useUserId()))
