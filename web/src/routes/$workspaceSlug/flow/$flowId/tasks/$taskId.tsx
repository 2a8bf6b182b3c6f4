import { createFileRoute } from '@tanstack/react-router'
import { SubtaskList } from '@/features/tasks/SubtaskList'
import { TaskActivityList } from '@/features/tasks/TaskActivityList'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: TaskPage,
})

// The task page's timer, checklist and history stand here until the rest of the page comes.
function TaskPage() {
  const { flowId, taskId } = Route.useParams()
  return (
    <div data-slot="placeholder-page" className="flex flex-1 flex-col items-start gap-4 overflow-auto p-6">
      <h1 className="text-2xl font-semibold">Task</h1>
      <TaskTimerButton taskId={taskId} flowId={flowId} />
      <section className="w-full max-w-xl">
        <SubtaskList taskId={taskId} />
      </section>
      <section className="w-full max-w-xl">
        <TaskActivityList taskId={taskId} />
      </section>
    </div>
  )
}
