import { createFileRoute } from '@tanstack/react-router'
import { taskPageReads } from '@/app/page-reads-code'
import { TaskPageView } from '@/app/TaskPageView'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  loader: async ({ context, params }) => {
    const { prefetchTaskPage } = await taskPageReads()
    prefetchTaskPage(context.queryClient, params.taskId)
  },
  component: TaskRoute,
})

function TaskRoute() {
  const { flowId, taskId } = Route.useParams()
  return <TaskPageView flowId={flowId} taskId={taskId} />
}
