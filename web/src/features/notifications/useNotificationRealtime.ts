import { useQueryClient } from '@tanstack/react-query'
import { useEffect, useRef } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import type { Notification } from '@/entities/notification/notification'
import { userNotificationKeys } from '@/entities/notification/notification-keys'
import { errorMessage } from '@/lib/error-message'
import { isDesktopShell } from '@/lib/desktop-shell'
import { followTableChanges } from '@/lib/realtime-channels'
import { useUserId } from '@/stores/signed-in-user'
import { createPacer } from './refetch-pacer'
import { useDesktopNotifications } from './useDesktopNotifications'
import { useOpenNotification } from './useOpenNotification'

/** However many rows arrive together, the list and the counts are read again once per this. */
export const NOTIFICATION_REFETCH_INTERVAL_MS = 250

type NewRow = Omit<Notification, 'actor'>

/**
 * The signed-in user's notification rows as they change: the list and counts are refreshed, and a
 * new row is announced with a toast (not a direct message, which its conversation entry counts)
 * and, in the desktop shell, a desktop notice (direct messages too).
 */
export function useNotificationRealtime() {
  const userId = useUserId()
  const cache = useQueryClient()
  const { t } = useTranslation()
  const { sendNotification } = useDesktopNotifications()
  const open = useOpenNotification()
  const announce = (row: NewRow) => {
    if (row.type !== 'dm') {
      toast.info(row.title, {
        description: row.body ?? undefined,
        icon: row.type === 'mention' ? '💬' : '📋',
        action:
          row.channel_id || row.task_id
            ? {
                label: t('notifications.view'),
                onClick: () => void open(row).catch((error: unknown) => toast.error(errorMessage(error))),
              }
            : undefined,
      })
    }
    if (isDesktopShell()) void sendNotification(row.title, row.body ?? undefined)
  }
  const latest = useRef(announce)
  useEffect(() => {
    latest.current = announce
  })

  useEffect(() => {
    if (!userId) return
    const refresh = createPacer(() => {
      for (const queryKey of userNotificationKeys(userId)) void cache.invalidateQueries({ queryKey })
    }, NOTIFICATION_REFETCH_INTERVAL_MS)
    const stop = followTableChanges(
      `notifications:${userId}`,
      [{ table: 'kb_notifications', event: '*', filter: `user_id=eq.${userId}` }],
      (_binding, change) => {
        refresh.request()
        if (change.eventType === 'INSERT' && change.new) latest.current(change.new as unknown as NewRow)
      },
    )
    return () => {
      stop()
      refresh.cancel()
    }
  }, [userId, cache])
}
