import type { Notification } from '@/entities/notification/notification'

export type NotificationTarget =
  | { to: '/$workspaceSlug/channels/$channelId'; params: { workspaceSlug: string; channelId: string } }
  | {
      to: '/$workspaceSlug/flow/$flowId/tasks/$taskId'
      params: { workspaceSlug: string; flowId: string; taskId: string }
    }

interface WorkspaceLink {
  id: string
  slug: string
}

type Target = Pick<Notification, 'workspace_id' | 'channel_id' | 'task_id' | 'flow_id'> & { type: string }

/**
 * Where opening a notification leads: a mention to its channel, an assignment to its task, in the
 * workspace the row belongs to (the current one for a row of none); nowhere without a current
 * workspace, for a workspace the person no longer has, or for any other row.
 */
export function notificationTarget(
  notification: Target,
  workspaces: readonly WorkspaceLink[],
  currentSlug: string | undefined,
): NotificationTarget | null {
  if (!currentSlug) return null
  const workspaceSlug = notification.workspace_id
    ? workspaces.find((workspace) => workspace.id === notification.workspace_id)?.slug
    : currentSlug
  if (!workspaceSlug) return null
  const { type, channel_id: channelId, task_id: taskId, flow_id: flowId } = notification
  if (type === 'mention' && channelId)
    return { to: '/$workspaceSlug/channels/$channelId', params: { workspaceSlug, channelId } }
  if (type === 'task_assigned' && taskId && flowId)
    return { to: '/$workspaceSlug/flow/$flowId/tasks/$taskId', params: { workspaceSlug, flowId, taskId } }
  return null
}
