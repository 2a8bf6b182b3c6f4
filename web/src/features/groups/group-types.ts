import type { Tables } from '@/lib/database.types'
import type { Profile } from '@/entities/profile/profile'

/** A named, coloured set of a team workspace's members: one row of kb_groups. */
export type Group = Tables<'kb_groups'>

/** A member of a group, with the member's whole profile. */
export interface GroupMember extends Tables<'kb_group_members'> {
  kb_profiles: Profile | null
}

/** A group assigned to a task, with the whole group. */
export interface TaskGroupAssignee extends Tables<'kb_task_group_assignees'> {
  kb_groups: Group | null
}

export type GroupColor = NonNullable<Group['color']>

/** The palette of groups, the first being the default; names are translation keys. */
export const GROUP_COLORS: readonly { value: GroupColor; name: string }[] = [
  { value: '#3b82f6', name: 'groups.colors.blue' },
  { value: '#10b981', name: 'groups.colors.green' },
  { value: '#f59e0b', name: 'groups.colors.orange' },
  { value: '#ef4444', name: 'groups.colors.red' },
  { value: '#8b5cf6', name: 'groups.colors.purple' },
  { value: '#ec4899', name: 'groups.colors.pink' },
  { value: '#06b6d4', name: 'groups.colors.cyan' },
  { value: '#f97316', name: 'groups.colors.amber' },
]

export const DEFAULT_GROUP_COLOR: GroupColor = '#3b82f6'

/** What the group page paints for a group without a colour. */
export const NO_GROUP_COLOR = '#6b7280'

/** What setting a task's groups did. */
export interface TaskGroupsChange {
  taskId: string
  groupIds: string[]
  added: string[]
  removed: string[]
}
