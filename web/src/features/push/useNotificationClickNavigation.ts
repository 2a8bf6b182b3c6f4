import { useNavigate } from '@tanstack/react-router'
import { useEffect } from 'react'
import { sameOriginUrl } from './notification-target'
import { isNotificationClickMessage, NOTIFICATION_CLICK_EVENT } from './worker-messages'

/** Opens the page a clicked push notification leads to, when the app's window was already open. */
export function useNotificationClickNavigation(): void {
  const navigate = useNavigate()

  useEffect(() => {
    const onClick = (event: Event) => {
      const message = (event as CustomEvent<unknown>).detail
      if (!isNotificationClickMessage(message)) return
      const target = sameOriginUrl(message.url, window.location.origin)
      if (!target) {
        console.warn('[SW] Ignored a notification target outside this origin')
        return
      }
      void navigate({ href: `${target.pathname}${target.search}${target.hash}` })
    }
    window.addEventListener(NOTIFICATION_CLICK_EVENT, onClick)
    return () => window.removeEventListener(NOTIFICATION_CLICK_EVENT, onClick)
  }, [navigate])
}
