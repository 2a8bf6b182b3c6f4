import { createFileRoute } from '@tanstack/react-router'
import { TaskPageView } from '@/app/TaskPageView'

// The route table is in the entry script: the reads' code loads when the page is asked for.
const taskPageReads = () => import('@/app/task-page-reads')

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
