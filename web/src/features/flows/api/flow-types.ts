import type { Tables } from '@/lib/database.types'
import type { Profile } from '@/entities/profile/profile'

/** A workspace's project: one row of kb_flows. */
export type Flow = Tables<'kb_flows'>

/** A board column: one row of kb_columns. */
export type Column = Tables<'kb_columns'>

/** A card of a board column: one row of kb_tasks (priority 4 urgent to 1 low, null none). */
export type Task = Tables<'kb_tasks'>

/** A person assigned to a task, with the person's profile. */
export interface TaskAssignee extends Tables<'kb_task_assignees'> {
  kb_profiles: Profile | null
}

/** One task as `useTask` reads it: with its column's flow. */
export interface TaskWithFlow extends Task {
  kb_columns: { flow_id: string }
}

/** A group on a card: what the card draws of it. */
export interface CardGroup {
  id: string
  name: string
  color: string | null
}

/** A task's channel as a card shows it: the count covers every message of the channel. */
export interface CardChannel {
  id: string
  kb_messages: { count: number }[]
}

/** What a card draws of a person. */
export type CardProfile = Pick<Profile, 'username' | 'full_name' | 'avatar_url'>

/** A person on a card, with what the card draws of them. */
export interface CardAssignee {
  user_id: string
  kb_profiles: CardProfile | null
}

/**
 * A flow's task as the board reads it: its fields, its column's flow, its assignees, its groups and
 * its channel's message count, all in the board's one read.
 */
export interface FlowTask extends Pick<
  Task,
  | 'id'
  | 'column_id'
  | 'title'
  | 'description'
  | 'priority'
  | 'due_date'
  | 'order_index'
  | 'created_by'
  | 'owner_id'
  | 'free'
  | 'created_at'
  | 'updated_at'
> {
  kb_columns: { flow_id: string }
  kb_task_assignees: CardAssignee[]
  kb_task_group_assignees: { kb_groups: CardGroup | null }[]
  kb_channels: CardChannel | null
}

/** A task of "my assigned tasks": without owner and billing flag, with only the user's own assignee row. */
export type MyTask = Omit<Task, 'owner_id' | 'free'> & { kb_task_assignees: TaskAssignee[] }

export interface MyTasksFlowGroup {
  flow: Flow
  columns: Column[]
  tasks: MyTask[]
}

export type FlowRole = Tables<'kb_flow_members'>['role']

export const FLOW_ROLES: readonly FlowRole[] = ['owner', 'admin', 'member', 'viewer']

/** A member of a flow with the person's profile. */
export interface FlowMember extends Tables<'kb_flow_members'> {
  kb_profiles: Profile | null
}

/** What the flow layout reads of its flow (also read by the flow timesheet under the same key). */
export type FlowHeader = Pick<Flow, 'id' | 'name' | 'icon' | 'description' | 'free'>

/** One entry of a flow reorder: the flow, column or task and its new position. */
export type OrderEntry = {
  id: string
  order_index: number
}
