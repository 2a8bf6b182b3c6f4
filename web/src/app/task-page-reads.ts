import type { QueryClient } from '@tanstack/react-query'
import { taskPageTaskOptions } from '@/features/flows/task-page/task-page-queries'
import { taskHistoryQueries } from '@/features/tasks/task-history-queries'
import { taskTimeEntriesOptions } from '@/features/time-tracking/task/task-time-entries'

/**
 * Starts the task page's own reads together with the navigation: its cards would otherwise ask for
 * their lists only once the task itself has arrived and drawn them. Fresh entries are not read again.
 */
export function prefetchTaskPage(cache: QueryClient, taskId: string): void {
  void cache.prefetchQuery(taskPageTaskOptions(taskId))
  void cache.prefetchQuery(taskHistoryQueries.subtasks(taskId))
  void cache.prefetchInfiniteQuery(taskHistoryQueries.activity(taskId))
  void cache.prefetchQuery(taskTimeEntriesOptions(taskId))
}
