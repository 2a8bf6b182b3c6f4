import { createFileRoute } from '@tanstack/react-router'
import { guardTeamTimesheets } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/team-timesheets')({
  beforeLoad: ({ context, params }) => guardTeamTimesheets(context.queryClient, params.workspaceSlug),
})
