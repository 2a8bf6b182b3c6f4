import { useNavigate } from '@tanstack/react-router'
import { useCallback } from 'react'
import type { Notification } from '@/entities/notification/notification'
import { useMarkNotificationRead } from '@/entities/notification/notification-mutations'
import { useWorkspaceStore } from '@/stores/workspace'
import { notificationTarget } from './notification-target'

type Opened = Pick<Notification, 'id' | 'is_read' | 'workspace_id' | 'channel_id' | 'task_id' | 'flow_id'> & {
  type: string
}

/**
 * Opens a notification: an unread one is marked read first (a failure stops there and is thrown),
 * then the app goes where it leads, if anywhere.
 */
export function useOpenNotification() {
  const navigate = useNavigate()
  const { mutateAsync: markRead } = useMarkNotificationRead()
  return useCallback(
    async (notification: Opened) => {
      if (!notification.is_read) await markRead(notification.id)
      const { workspaces, getCurrentWorkspace } = useWorkspaceStore.getState()
      const target = notificationTarget(notification, workspaces, getCurrentWorkspace()?.slug)
      if (target) await navigate(target)
    },
    [markRead, navigate],
  )
}
