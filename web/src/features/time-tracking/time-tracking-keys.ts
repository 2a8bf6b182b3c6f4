/** Cache keys of time entries; invalidation matches by prefix. */
export const timeTrackingKeys = {
  all: ['time-tracking'] as const,
  active: ['time-tracking', 'active'] as const,
  task: (taskId: string | null | undefined) => ['time-tracking', 'task', taskId ?? ''] as const,
  /** The tracked totals of every task of a flow, read once for a whole board. */
  flowTaskTotals: (flowId: string | null | undefined) =>
    ['time-tracking', 'flow', flowId ?? '', 'task-totals'] as const,
}

/** The roots of the timesheet, team timesheet and home-overview caches, which every entry change makes stale. */
export const TIMESHEETS_ROOT = ['timesheets'] as const
export const TEAM_TIMESHEETS_ROOT = ['team-timesheets'] as const
export const HOMEPAGE_TIME_ROOT = ['homepage-time'] as const
