import { createLazyFileRoute } from '@tanstack/react-router'
import { BoardPage } from '@/app/BoardPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  component: KanbanRoute,
})

function KanbanRoute() {
  const { highlightTask } = Route.useSearch()
  return (
    <div className="flex flex-col gap-4">
      <BoardPage highlightTaskId={typeof highlightTask === 'string' ? highlightTask : undefined} />
    </div>
  )
}
