/** The cache keys of a task's own page and the lists it shows; a missing id is the empty text. */
export const taskPageKeys = {
  all: ['taskPage'] as const,
  taskDetails: (taskId: string | null | undefined) => ['taskPage', 'details', taskId ?? ''] as const,
  subtasks: (taskId: string | null | undefined) => ['taskPage', 'subtasks', taskId ?? ''] as const,
  activity: (taskId: string | null | undefined) => ['taskPage', 'activity', taskId ?? ''] as const,
  timeEntries: (taskId: string | null | undefined) => ['taskPage', 'timeEntries', taskId ?? ''] as const,
}
