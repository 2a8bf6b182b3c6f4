import type { TimeEntry } from '@/features/time-tracking/time-entry-types'

/** A closed entry of a timesheet period, with the task and flow it names (null when unreadable). */
export interface PeriodEntry extends TimeEntry {
  kb_tasks: { id: string; title: string } | null
  kb_flows: { id: string; name: string; workspace_id: string } | null
}

export const PERIOD_ENTRY_SELECT = '*, kb_tasks(id, title), kb_flows(id, name, workspace_id)'
