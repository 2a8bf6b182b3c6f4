import { format, isValid } from 'date-fns'
import type { TFunction } from 'i18next'
import type { TaskActivity } from './task-history-types'

const ARROW = ' → '

const PRIORITY_NAMES: Record<number, string> = { 1: 'low', 2: 'medium', 3: 'high', 4: 'urgent' }

/** A stored priority (a whole number as text) by name; anything else is "None". */
export function activityPriorityName(value: string | null, t: TFunction): string {
  const name = value !== null && /^\d+$/.test(value.trim()) ? PRIORITY_NAMES[Number(value)] : undefined
  return t(`tasks.activity.priorities.${name ?? 'none'}`)
}

/** A stored date as "MMM d, yyyy"; a missing or unreadable one is "None". */
export function activityDate(value: string | null, t: TFunction): string {
  const date = value ? new Date(value) : null
  return date && isValid(date) ? format(date, 'MMM d, yyyy') : t('tasks.activity.priorities.none')
}

export interface ActivityDescription {
  text: string
  detail?: string
}

type Row = Pick<TaskActivity, 'action_type' | 'field_name' | 'old_value' | 'new_value'>

function describeUpdate({ field_name: field, old_value: before, new_value: after }: Row, t: TFunction) {
  const a = (key: string) => t(`tasks.activity.${key}`)
  switch (field) {
    case null:
      return { text: a('updated') }
    case 'priority':
      return {
        text: a('changedPriority'),
        detail: activityPriorityName(before, t) + ARROW + activityPriorityName(after, t),
      }
    case 'due date':
      return { text: a('changedDueDate'), detail: activityDate(before, t) + ARROW + activityDate(after, t) }
    case 'owner':
      if (after && !before) return { text: a('setResponsible'), detail: after }
      if (before && !after)
        return { text: a('removed'), detail: t('tasks.activity.asResponsible', { name: before }) }
      if (before && after) return { text: a('changedResponsible'), detail: before + ARROW + after }
      return { text: a('changedTheResponsible') }
    case 'title':
      return { text: a('renamed'), detail: after === null ? undefined : `"${after}"` }
    case 'description':
      return { text: a('updatedDescription') }
    default:
      return { text: t('tasks.activity.updatedField', { field }) }
  }
}

/** The words of one history row: what was done and, when there is one, its detail. */
export function describeActivity(row: Row, t: TFunction): ActivityDescription {
  const a = (key: string) => t(`tasks.activity.${key}`)
  const quoted = (value: string | null) => (value ? `"${value}"` : undefined)
  switch (row.action_type) {
    case 'created':
      return { text: a('created') }
    case 'updated':
      return describeUpdate(row, t)
    case 'moved':
      return {
        text: a('moved'),
        detail: row.old_value && row.new_value ? row.old_value + ARROW + row.new_value : undefined,
      }
    case 'subtask_completed':
      return { text: a('completedSubtask'), detail: quoted(row.new_value ?? row.old_value) }
    case 'subtask_uncompleted':
      return { text: a('uncompletedSubtask'), detail: quoted(row.new_value ?? row.old_value) }
    case 'assignee_added':
      return {
        text: a('added'),
        detail: row.new_value ? t('tasks.activity.toThisTask', { name: row.new_value }) : a('anAssignee'),
      }
    case 'assignee_removed':
      return {
        text: a('removed'),
        detail: row.old_value ? t('tasks.activity.fromThisTask', { name: row.old_value }) : a('anAssignee'),
      }
    default:
      return { text: row.action_type }
  }
}
