import { notificationData } from './notification-target'

export const WORKER_VERSION = '1.0.0'

const DEFAULTS = {
  title: 'Tarmelo',
  body: 'You have a new notification',
  icon: '/icons/icon-192x192.png',
  badge: '/icons/badge-72x72.png',
  tag: 'default',
}

/** The options a notification is shown with; actions and vibration are beyond the DOM library's type. */
export interface PushNotificationOptions {
  body: string
  icon: string
  badge: string
  tag: string
  data: Record<string, unknown>
  requireInteraction: false
  vibrate: number[]
  actions: { action: string; title: string }[]
}

export interface PushNotification {
  title: string
  options: PushNotificationOptions
}

function text(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null
}

function tagText(value: unknown): string | null {
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : text(value)
}

function parsed(payload: string): { json: true; value: unknown } | { json: false } {
  try {
    return { json: true, value: JSON.parse(payload) }
  } catch {
    return { json: false }
  }
}

/**
 * The notification a push message shows: JSON fields over the defaults, or a plain-text payload
 * as the body. `payload` is the message's data as text, null when it carries none.
 */
export function pushNotification(payload: string | null): PushNotification {
  const fields: Record<string, unknown> = {}
  let plainBody: string | null = null
  if (payload !== null) {
    const message = parsed(payload)
    if (!message.json) plainBody = text(payload)
    else if (typeof message.value === 'object' && message.value !== null && !Array.isArray(message.value))
      Object.assign(fields, message.value)
  }
  return {
    title: text(fields.title) ?? DEFAULTS.title,
    options: {
      body: plainBody ?? text(fields.body) ?? DEFAULTS.body,
      icon: text(fields.icon) ?? DEFAULTS.icon,
      badge: text(fields.badge) ?? DEFAULTS.badge,
      tag: tagText(fields.tag) ?? tagText(fields.id) ?? DEFAULTS.tag,
      data: notificationData(fields.data),
      requireInteraction: false,
      vibrate: [200, 100, 200],
      actions: [
        { action: 'view', title: 'View' },
        { action: 'dismiss', title: 'Dismiss' },
      ],
    },
  }
}
