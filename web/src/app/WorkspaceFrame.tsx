import { useNotificationRealtime } from '@/features/notifications/useNotificationRealtime'
import { useUnreadBadge } from '@/features/notifications/useUnreadBadge'
import { useNotificationClickNavigation } from '@/features/push/useNotificationClickNavigation'
import { useServiceWorker } from '@/features/push/useServiceWorker'
import { WorkspaceLayout } from '@/features/workspaces/WorkspaceLayout'
import { WorkspacePageFrame } from './WorkspacePageFrame'

/**
 * The workspace layout with the per-user services the app frame runs around its pages: the
 * notification feed and the window's badge, the web service worker (in a browser) and the pages
 * its notification clicks lead to, then presence and what the chat views take from other features.
 */
export function WorkspaceFrame() {
  useNotificationRealtime()
  useUnreadBadge()
  useServiceWorker()
  useNotificationClickNavigation()
  return <WorkspaceLayout pageFrame={WorkspacePageFrame} />
}
