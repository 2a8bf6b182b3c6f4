import type { QueryFilters } from '@tanstack/react-query'

// A board's task list is the flows area's entry, but its cards also show what other areas change
// (a task's groups), so the key is shared here for them to refresh it.

/** The key of one flow's task list, as the board reads it. */
export const flowTasksKey = (flowId: string | null | undefined) =>
  ['kanban', 'flow', flowId ?? '', 'tasks'] as const

/** Every flow's task list in the cache: for a change to a task whose flow the caller does not know. */
export const everyFlowTaskList: QueryFilters = {
  queryKey: ['kanban', 'flow'],
  predicate: (query) => query.queryKey[3] === 'tasks',
}
