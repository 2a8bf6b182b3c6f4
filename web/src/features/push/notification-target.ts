/** What a push message's data may name. Every field is optional and comes from outside the app. */
export interface NotificationData {
  workspaceSlug?: unknown
  channelId?: unknown
  flowId?: unknown
  taskId?: unknown
  type?: unknown
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

/** The data object of a notification, or an empty one for anything else. */
export function notificationData(value: unknown): Record<string, unknown> {
  return isRecord(value) ? value : {}
}

// One field becomes exactly one path segment. Dot segments would be resolved away by the address
// parser (moving the target up a level), and lone surrogates cannot be encoded: both count as absent.
function segment(value: unknown): string | null {
  if (typeof value !== 'string' || value === '' || value === '.' || value === '..') return null
  try {
    return encodeURIComponent(value)
  } catch {
    return null
  }
}

/** The in-app path a notification leads to, built from its data; "/" when the data names no workspace. */
export function notificationPath(value: unknown): string {
  const data: NotificationData = notificationData(value)
  const slug = segment(data.workspaceSlug)
  if (!slug) return '/'
  const channel = segment(data.channelId)
  if (channel) return `/${slug}/channels/${channel}`
  const flow = segment(data.flowId)
  const task = segment(data.taskId)
  if (flow && task) return `/${slug}/flow/${flow}/tasks/${task}`
  if (data.type === 'mention' || data.type === 'task_assigned') return `/${slug}/notifications`
  return `/${slug}`
}

/** The address of a path resolved against an origin, or null when it would lead anywhere else. */
export function sameOriginUrl(path: string, origin: string): URL | null {
  let url: URL
  try {
    url = new URL(path, origin)
  } catch {
    return null
  }
  return url.origin === origin ? url : null
}
