import { useEffect } from 'react'
import { useUnreadNotificationCount } from '@/entities/notification/notification-queries'
import { setBadgeCount } from '@/lib/desktop-shell'

/** The window's badge shows every unread notification, direct messages too; cleared at unmount. */
export function useUnreadBadge() {
  const count = useUnreadNotificationCount().data ?? 0
  useEffect(() => {
    void setBadgeCount(count)
  }, [count])
  useEffect(() => () => void setBadgeCount(0), [])
}
