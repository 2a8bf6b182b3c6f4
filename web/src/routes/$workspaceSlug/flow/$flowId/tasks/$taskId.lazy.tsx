import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: TaskPage,
})

// The task page's timer control stands here until the rest of the page comes.
function TaskPage() {
  const { flowId, taskId } = Route.useParams()
  return (
    <div className="flex flex-1 flex-col">
      <PlaceholderPage title="Task" />
      <div className="px-6">
        <TaskTimerButton taskId={taskId} flowId={flowId} />
      </div>
    </div>
  )
}
