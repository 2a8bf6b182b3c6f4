import { createFileRoute } from '@tanstack/react-router'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: TaskPage,
})

// The task page's timer control stands here until the rest of the page comes.
function TaskPage() {
  const { flowId, taskId } = Route.useParams()
  return (
    <div data-slot="placeholder-page" className="flex flex-1 flex-col items-start gap-4 overflow-auto p-6">
      <h1 className="text-2xl font-semibold">Task</h1>
      <TaskTimerButton taskId={taskId} flowId={flowId} />
    </div>
  )
}
