import { infiniteQueryOptions, queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { taskPageKeys } from '@/entities/task/task-page-keys'
import {
  ACTIVITY_PAGE_SIZE,
  type Subtask,
  type TaskActivity,
  type TaskActivityPage,
} from './task-history-types'

/** A subtask with both of its people, embedded through their own foreign keys. */
export const SUBTASK_COLUMNS =
  '*, completed_by_profile:kb_profiles!kb_task_subtasks_completed_by_fkey(*), created_by_profile:kb_profiles!kb_task_subtasks_created_by_fkey(*)'

/** Where the next page of a history starts: after this row in newest-first order. */
export interface ActivityCursor {
  page: number
  createdAt: string
  id: string
}

async function readActivityPage(taskId: string, cursor: ActivityCursor | null): Promise<TaskActivityPage> {
  let read = backendClient
    .from('kb_task_activity')
    .select('*, kb_profiles(*)', { count: cursor ? undefined : 'exact' })
    .eq('task_id', taskId)
  // Paged by the row last shown, not by offset: rows written between two pages move no row
  // from one page into the next.
  if (cursor)
    read = read.or(
      `created_at.lt.${cursor.createdAt},and(created_at.eq.${cursor.createdAt},id.gt.${cursor.id})`,
    )
  const { data, error, count } = await read
    .order('created_at', { ascending: false })
    .order('id', { ascending: true })
    .limit(ACTIVITY_PAGE_SIZE)
  if (error) throw error
  return { activities: data as TaskActivity[], totalCount: count ?? 0, page: cursor?.page ?? 0 }
}

export const taskHistoryQueries = {
  subtasks: (taskId: string | undefined) =>
    queryOptions({
      queryKey: taskPageKeys.subtasks(taskId),
      queryFn: async (): Promise<Subtask[]> => {
        if (!taskId) throw new Error('Task ID is required')
        const { data, error } = await backendClient
          .from('kb_task_subtasks')
          .select(SUBTASK_COLUMNS)
          .eq('task_id', taskId)
          .order('order_index', { ascending: true })
        if (error) throw error
        return data as unknown as Subtask[]
      },
      enabled: !!taskId,
    }),

  activity: (taskId: string | undefined) =>
    infiniteQueryOptions({
      queryKey: taskPageKeys.activity(taskId),
      queryFn: ({ pageParam }) => readActivityPage(taskId ?? '', pageParam),
      initialPageParam: null as ActivityCursor | null,
      getNextPageParam: (last, pages): ActivityCursor | null => {
        const total = pages[0]?.totalCount ?? 0
        const loaded = pages.reduce((sum, page) => sum + page.activities.length, 0)
        const tail = last.activities.at(-1)
        if (!tail || loaded >= total || last.activities.length < ACTIVITY_PAGE_SIZE) return null
        return { page: last.page + 1, createdAt: tail.created_at, id: tail.id }
      },
      enabled: !!taskId,
    }),
}
