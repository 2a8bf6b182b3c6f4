import type { TaskUpdates } from '@/features/flows/api/board-mutations'
import type { FlowMember, Task, TaskAssignee } from '@/features/flows/api/flow-types'
import type { Group, TaskGroupAssignee } from '@/features/groups/group-types'

/** A participant as the form holds one: the user and the name shown for them. */
export interface Participant {
  value: string
  label: string
}

export interface FormGroup {
  id: string
  name: string
  color: string | null
}

export interface TaskFormValues {
  title: string
  description: string
  /** The chosen day's local midnight as an ISO timestamp, or null. */
  dueDate: string | null
  /** "" for none, else "1" to "4". */
  priority: string
  free: boolean
  participants: Participant[]
  groups: FormGroup[]
}

type Named = { full_name: string | null; username: string | null } | null | undefined

/** A person by full name, else username, else the fallback. */
export const shownName = (profile: Named, fallback: string) =>
  profile?.full_name || profile?.username || fallback

/** What the form starts from: the stored task with its saved assignees and groups. */
export function formValuesOf(
  task: Task,
  assignees: TaskAssignee[],
  groups: TaskGroupAssignee[],
  members: FlowMember[],
  unknown: { user: string; group: string },
): TaskFormValues {
  const memberProfile = (userId: string) => members.find((m) => m.user_id === userId)?.kb_profiles
  return {
    title: task.title,
    description: task.description ?? '',
    dueDate: task.due_date,
    priority: task.priority === null ? '' : String(task.priority),
    free: task.free,
    participants: assignees.map((a) => ({
      value: a.user_id,
      label: shownName(memberProfile(a.user_id) ?? a.kb_profiles, unknown.user),
    })),
    groups: groups.map((g) => ({
      id: g.group_id,
      name: g.kb_groups?.name ?? unknown.group,
      color: g.kb_groups?.color ?? null,
    })),
  }
}

/** Whether two lists hold the same ids, whatever their order. */
export function sameIds(a: readonly string[], b: readonly string[]): boolean {
  const left = [...new Set(a)].sort()
  const right = [...new Set(b)].sort()
  return left.length === right.length && left.every((id, i) => id === right[i])
}

/** A day chosen in the calendar, counted from its local midnight. */
export function dueDateOfDay(day: Date | undefined): string | null {
  if (!day) return null
  return new Date(day.getFullYear(), day.getMonth(), day.getDate()).toISOString()
}

/**
 * The task fields Save writes. The billing mark goes only while its checkbox is shown, so it
 * stays as stored for those who cannot see it.
 */
export function taskUpdatesOf(values: TaskFormValues, withFree: boolean): TaskUpdates {
  const description = values.description.trim()
  return {
    title: values.title.trim(),
    description: description || null,
    due_date: values.dueDate,
    priority: values.priority ? Number(values.priority) : null,
    ...(withFree ? { free: values.free } : {}),
  }
}

/** What the add popover offers: members not yet participants and groups not yet on the task. */
export function addableChoices(
  search: string,
  members: FlowMember[],
  groups: Group[],
  values: Pick<TaskFormValues, 'participants' | 'groups'>,
) {
  const needle = search.trim().toLowerCase()
  const matches = (text: string | null | undefined) => !needle || (text ?? '').toLowerCase().includes(needle)
  const taken = new Set(values.participants.map((p) => p.value))
  const added = new Set(values.groups.map((g) => g.id))
  const openMembers = members.filter((m) => !taken.has(m.user_id))
  const openGroups = groups.filter((g) => !added.has(g.id))
  return {
    nothingLeft: openMembers.length === 0 && openGroups.length === 0,
    members: openMembers.filter((m) => matches(m.kb_profiles?.full_name) || matches(m.kb_profiles?.username)),
    groups: openGroups.filter((g) => matches(g.name)),
  }
}
