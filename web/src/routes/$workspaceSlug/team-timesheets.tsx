import { createFileRoute } from '@tanstack/react-router'
import { teamTimesheetReads } from '@/app/page-reads-code'
import { useFlows } from '@/features/flows/api/flow-hooks'
import { TeamTimesheetsPage } from '@/features/time-tracking/team/TeamTimesheetsPage'
import { guardTeamTimesheets } from './-guards'

const NO_FLOWS: readonly { id: string; name: string }[] = []

function TeamTimesheetsRoute() {
  const flows = useFlows()
  return <TeamTimesheetsPage flows={flows.data ?? NO_FLOWS} />
}

export const Route = createFileRoute('/$workspaceSlug/team-timesheets')({
  beforeLoad: ({ context, params }) => {
    // Asked for first, so the summary's read goes out as soon as the guard lets the page through.
    // A failure shows through the loader's own import.
    Promise.resolve(teamTimesheetReads()).catch(() => {})
    return guardTeamTimesheets(context.queryClient, params.workspaceSlug)
  },
  loader: async ({ context, params }) => {
    const { prefetchTeamTimesheets } = await teamTimesheetReads()
    prefetchTeamTimesheets(context.queryClient, params.workspaceSlug)
  },
  component: TeamTimesheetsRoute,
})
