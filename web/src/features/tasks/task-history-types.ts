import type { Profile } from '@/entities/profile/profile'
import type { Tables } from '@/lib/database.types'

/** One item of a task's checklist, with who added it and who completed it. */
export interface Subtask extends Tables<'kb_task_subtasks'> {
  completed_by_profile: Profile | null
  created_by_profile: Profile | null
}

export type ActivityActionType =
  | 'created'
  | 'updated'
  | 'moved'
  | 'subtask_completed'
  | 'subtask_uncompleted'
  | 'assignee_added'
  | 'assignee_removed'

/** One row of a task's history, which only the backend writes, with the actor's profile. */
export interface TaskActivity extends Tables<'kb_task_activity'> {
  kb_profiles: Profile | null
}

/** What one page of the history answers; the total is the first page's count. */
export interface TaskActivityPage {
  activities: TaskActivity[]
  totalCount: number
  page: number
}

export const ACTIVITY_PAGE_SIZE = 20
