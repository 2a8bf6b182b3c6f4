// The task page's reads come from several areas (the task, its subtasks and activity, its time
// entries), so their keys are kept here for each of them to use.

/** Every cache key of the task page; a missing id is written as the empty text. */
export const taskPageKeys = {
  all: ['taskPage'] as const,
  taskDetails: (taskId: string | null | undefined) => ['taskPage', 'details', taskId ?? ''] as const,
  subtasks: (taskId: string | null | undefined) => ['taskPage', 'subtasks', taskId ?? ''] as const,
  activity: (taskId: string | null | undefined) => ['taskPage', 'activity', taskId ?? ''] as const,
  timeEntries: (taskId: string | null | undefined) => ['taskPage', 'timeEntries', taskId ?? ''] as const,
}
