/** Messages between the pages and the service worker. */
export const NOTIFICATION_CLICK = 'NOTIFICATION_CLICK'
export const SKIP_WAITING = 'SKIP_WAITING'

/** The window event a page raises for a click message of the worker. */
export const NOTIFICATION_CLICK_EVENT = 'sw-notification-click'

export interface NotificationClickMessage {
  type: typeof NOTIFICATION_CLICK
  /** The in-app path the notification leads to. */
  url: string
  data: Record<string, unknown>
}

export function isNotificationClickMessage(value: unknown): value is NotificationClickMessage {
  return (
    typeof value === 'object' &&
    value !== null &&
    (value as { type?: unknown }).type === NOTIFICATION_CLICK &&
    typeof (value as { url?: unknown }).url === 'string'
  )
}
