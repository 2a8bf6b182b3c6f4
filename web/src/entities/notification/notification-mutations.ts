import { useMutation, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { useUserId } from '@/stores/signed-in-user'
import { userNotificationKeys } from './notification-keys'
import { USER_ID_REQUIRED } from './notification-queries'

// The server stamps the read time.
const markedRead = () => ({ is_read: true })

/** Every mutation of a user's rows refreshes the list and the three counts once it is done. */
function useNotificationMutation<A>(write: (userId: string | undefined, argument: A) => Promise<unknown>) {
  const cache = useQueryClient()
  const userId = useUserId()
  return useMutation({
    mutationFn: (argument: A) => write(userId, argument),
    onSuccess: () =>
      Promise.all(userNotificationKeys(userId).map((queryKey) => cache.invalidateQueries({ queryKey }))),
  })
}

export const useMarkNotificationRead = () =>
  useNotificationMutation((_userId, id: string) =>
    changedRow(
      backendClient.from('kb_notifications').update(markedRead()).eq('id', id).select('id').single(),
      'updateNotification',
    ),
  )

/** Every unread row of the user, direct messages included. */
export const useMarkAllNotificationsRead = () =>
  useNotificationMutation(async (userId, _none: void) => {
    if (!userId) throw new Error(USER_ID_REQUIRED)
    const { error } = await backendClient
      .from('kb_notifications')
      .update(markedRead())
      .eq('user_id', userId)
      .eq('is_read', false)
    if (error) throw error
  })

/** The user's unread rows of one conversation, as its page opens. */
export const useMarkChannelNotificationsRead = () =>
  useNotificationMutation(async (userId, channelId: string) => {
    if (!userId) throw new Error(USER_ID_REQUIRED)
    const { error } = await backendClient
      .from('kb_notifications')
      .update(markedRead())
      .eq('user_id', userId)
      .eq('channel_id', channelId)
      .eq('is_read', false)
    if (error) throw error
  })

export const useDeleteNotification = () =>
  useNotificationMutation((_userId, id: string) =>
    changedRow(
      backendClient.from('kb_notifications').delete().eq('id', id).select('id').single(),
      'deleteNotification',
    ),
  )
