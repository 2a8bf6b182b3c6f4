/** A span of work on a task: one row of `kb_time_entries`. */
export interface TimeEntry {
  id: string
  user_id: string
  task_id: string
  flow_id: string
  start_time: string
  /** Null while the timer runs. */
  end_time: string | null
  duration_seconds: number | null
  description: string | null
  /** The rate when the timer started; null is not billable. */
  hourly_rate_snapshot: number | null
  created_at: string
  updated_at: string
}

/** The running entry and a start's result, with the task and flow they name. */
export interface RunningTimeEntry extends TimeEntry {
  kb_tasks: { id: string; title: string; column_id: string } | null
  kb_flows: { id: string; name: string } | null
}

export interface ManualTimeEntry extends TimeEntry {
  kb_tasks: { id: string; title: string } | null
  kb_flows: { id: string; name: string } | null
}

export type TimeEntryUpdates = Partial<
  Pick<TimeEntry, 'start_time' | 'end_time' | 'duration_seconds' | 'description'>
>

export const RUNNING_ENTRY_SELECT = '*, kb_tasks(id, title, column_id), kb_flows(id, name)'
export const MANUAL_ENTRY_SELECT = '*, kb_tasks(id, title), kb_flows(id, name)'

export const NO_WORKSPACE_SELECTED = 'No workspace selected'
