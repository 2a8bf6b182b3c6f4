/** Cache keys of the team timesheets; every entry change makes the root stale. */
export const teamTimesheetKeys = {
  all: ['team-timesheets'] as const,
  summary: (workspaceId: string | null, start: string, end: string, flowId: string | null, zone: string) =>
    ['team-timesheets', 'summary', workspaceId ?? '', start, end, flowId ?? 'all', zone] as const,
  entries: (workspaceId: string | null, start: string, end: string, flowId: string | null, userId: string) =>
    ['team-timesheets', 'entries', workspaceId ?? '', start, end, flowId ?? 'all', userId] as const,
}
