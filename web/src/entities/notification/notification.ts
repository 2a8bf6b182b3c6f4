import type { Database } from '@/lib/database.types'

type NotificationRow = Database['public']['Tables']['kb_notifications']['Row']

/** "mention", "dm" or "task_assigned"; other values are drawn with a generic look. */
export type NotificationType = NotificationRow['type']

export interface NotificationActor {
  id: string
  full_name: string | null
  username: string | null
  avatar_url: string | null
}

/** A row of kb_notifications with the person who caused it. */
export interface Notification extends NotificationRow {
  actor: NotificationActor | null
}

export const NOTIFICATION_SELECT =
  '*, actor:kb_profiles!kb_notifications_actor_id_fkey(id, full_name, username, avatar_url)'
