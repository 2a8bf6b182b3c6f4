import { createFileRoute } from '@tanstack/react-router'
import { useFlows } from '@/features/flows/api/flow-hooks'
import { TeamTimesheetsPage } from '@/features/time-tracking/team/TeamTimesheetsPage'
import { guardTeamTimesheets } from './-guards'

const NO_FLOWS: readonly { id: string; name: string }[] = []

function TeamTimesheetsRoute() {
  const flows = useFlows()
  return <TeamTimesheetsPage flows={flows.data ?? NO_FLOWS} />
}

export const Route = createFileRoute('/$workspaceSlug/team-timesheets')({
  beforeLoad: ({ context, params }) => guardTeamTimesheets(context.queryClient, params.workspaceSlug),
  component: TeamTimesheetsRoute,
})
