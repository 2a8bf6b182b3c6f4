import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { guardTeamTimesheets } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/team-timesheets')({
  beforeLoad: ({ context, params }) => guardTeamTimesheets(context.queryClient, params.workspaceSlug),
  component: () => <PlaceholderPage title="Team Timesheets" />,
})
