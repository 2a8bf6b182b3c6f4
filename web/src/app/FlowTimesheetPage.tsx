import { Skeleton } from '@/components/ui/skeleton'
import { useFlowHeader, useFlowTasks } from '@/features/flows/api/flow-hooks'
import { TimesheetsView } from '@/features/time-tracking/timesheets/TimesheetsView'

/** A flow's timesheet tab: the flow's own entries, and manual entries for its tasks. */
export function FlowTimesheetPage({ flowId }: { flowId: string }) {
  const header = useFlowHeader(flowId)
  const tasks = useFlowTasks(flowId)
  if (header.isPending && header.fetchStatus !== 'idle')
    return (
      <div className="flex flex-col gap-2 p-6">
        <Skeleton className="h-8 w-64" />
        <Skeleton className="h-4 w-48" />
      </div>
    )
  // A flow that cannot be read keeps the general title while still limited to that flow.
  return (
    <TimesheetsView
      flowId={flowId}
      flowName={header.data?.name}
      flowTasks={{ tasks: tasks.data, isLoading: tasks.isPending }}
    />
  )
}
