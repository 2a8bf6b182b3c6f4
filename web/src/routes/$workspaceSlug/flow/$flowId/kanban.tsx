import { createFileRoute } from '@tanstack/react-router'
import { prefetchBoard } from '@/app/board-reads'
import { BoardPage } from '@/app/BoardPage'
import { sessionRead } from '@/stores/auth-store'
import { validateKanbanSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  validateSearch: validateKanbanSearch,
  // The board's reads start with the navigation, for whoever the stored session names.
  beforeLoad: () => sessionRead(),
  loader: ({ context, params }) => prefetchBoard(context.queryClient, params.workspaceSlug, params.flowId),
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
