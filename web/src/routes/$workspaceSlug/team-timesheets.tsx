import { createFileRoute } from '@tanstack/react-router'
import { guardTeamTimesheets } from '../-guards'

export const Route = createFileRoute('/$workspaceSlug/team-timesheets')({
  beforeLoad: ({ params }) => guardTeamTimesheets(params.workspaceSlug),
})
