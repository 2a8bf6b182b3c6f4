import { createFileRoute } from '@tanstack/react-router'
import { BoardPage } from '@/app/BoardPage'
import { validateKanbanSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  validateSearch: validateKanbanSearch,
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
