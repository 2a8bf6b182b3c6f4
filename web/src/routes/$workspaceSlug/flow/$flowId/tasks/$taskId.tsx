import { createFileRoute } from '@tanstack/react-router'
import { TaskPageView } from '@/app/TaskPageView'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: TaskRoute,
})

function TaskRoute() {
  const { flowId, taskId } = Route.useParams()
  return <TaskPageView flowId={flowId} taskId={taskId} />
}
