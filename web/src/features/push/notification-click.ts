import { notificationData, notificationPath, sameOriginUrl } from './notification-target'
import { NOTIFICATION_CLICK, type NotificationClickMessage } from './worker-messages'

export type NotificationClickRoute =
  /** The "dismiss" action: closing the notification is all. */
  | { kind: 'dismiss' }
  /** Focus the open window at this index of the list given and post it the message. */
  | { kind: 'focus'; windowIndex: number; message: NotificationClickMessage }
  /** No window of the app is open: open one at this address. */
  | { kind: 'open'; url: string }
  /** The target would leave the worker's origin: neither open nor post anything. */
  | { kind: 'refuse'; path: string }

export interface NotificationClick {
  action: string
  /** The clicked notification's data, as the push message gave it. */
  data: unknown
  /** The worker's own origin. */
  origin: string
  /** The addresses of the open windows, in the order the browser lists them. */
  windowUrls: readonly string[]
}

function originOf(address: string): string | null {
  try {
    return new URL(address).origin
  } catch {
    return null
  }
}

/** What a click on a notification does: which window it brings forward or opens, and with what. */
export function routeNotificationClick({
  action,
  data,
  origin,
  windowUrls,
}: NotificationClick): NotificationClickRoute {
  if (action === 'dismiss') return { kind: 'dismiss' }
  const path = notificationPath(data)
  const target = sameOriginUrl(path, origin)
  if (!target) return { kind: 'refuse', path }
  const windowIndex = windowUrls.findIndex((address) => originOf(address) === origin)
  if (windowIndex < 0) return { kind: 'open', url: target.href }
  const url = `${target.pathname}${target.search}${target.hash}`
  const fields = notificationData(data)
  return { kind: 'focus', windowIndex, message: { type: NOTIFICATION_CLICK, url, data: fields } }
}
