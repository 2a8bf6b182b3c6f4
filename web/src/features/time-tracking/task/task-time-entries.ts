import { queryOptions } from '@tanstack/react-query'
import type { Profile } from '@/entities/profile/profile'
import { taskPageKeys } from '@/entities/task/task-page-keys'
import { backendClient } from '@/lib/backend-client'
import type { TimeEntry } from '@/features/time-tracking/time-entry-types'

/** A finished entry of a task as its page lists it, with who tracked it. */
export type TaskTimeEntry = Pick<
  TimeEntry,
  'id' | 'user_id' | 'start_time' | 'end_time' | 'duration_seconds' | 'description' | 'created_at'
> & { kb_profiles: Pick<Profile, 'id' | 'full_name' | 'username' | 'avatar_url'> | null }

/**
 * The task's finished entries, newest first, as far as the row rules let the reader see them: a
 * plain member sees their own, a flow's owner or admin everyone's.
 */
export const taskTimeEntriesOptions = (taskId: string | undefined) =>
  queryOptions({
    queryKey: taskPageKeys.timeEntries(taskId),
    queryFn: async (): Promise<TaskTimeEntry[]> => {
      if (!taskId) return []
      const { data, error } = await backendClient
        .from('kb_time_entries')
        .select(
          'id, user_id, start_time, end_time, duration_seconds, description, created_at, kb_profiles(id, full_name, username, avatar_url)',
        )
        .eq('task_id', taskId)
        .not('end_time', 'is', null)
        .order('start_time', { ascending: false })
      if (error) throw error
      return data
    },
  })

/** The minutes of the listed entries together; an entry without a duration counts nothing. */
export function totalMinutes(entries: readonly Pick<TaskTimeEntry, 'duration_seconds'>[]): number {
  return entries.reduce((sum, entry) => sum + (entry.duration_seconds ?? 0), 0) / 60
}
