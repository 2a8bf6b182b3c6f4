import { createFileRoute } from '@tanstack/react-router'
import { FlowTimesheetPage } from '@/app/FlowTimesheetPage'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/timesheets')({
  component: FlowTimesheetsRoute,
})

function FlowTimesheetsRoute() {
  const { flowId } = Route.useParams()
  return <FlowTimesheetPage flowId={flowId} />
}
