import { createFileRoute } from '@tanstack/react-router'
import { BoardPage } from '@/app/BoardPage'
import { boardReads } from '@/app/page-reads-code'
import { sessionRead } from '@/stores/auth-store'
import { validateKanbanSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  validateSearch: validateKanbanSearch,
  // The board's reads start with the navigation, for whoever the stored session names. The route
  // table is in the sign-in screen's entry script: what the reads need loads with them, asked for
  // before the session is read so it goes out ahead of the pages' own code.
  beforeLoad: () => {
    // A failure shows through the loader's own import.
    Promise.resolve(boardReads()).catch(() => {})
    return sessionRead()
  },
  loader: async ({ context, params }) => {
    const { prefetchBoard } = await boardReads()
    prefetchBoard(context.queryClient, params.workspaceSlug, params.flowId)
  },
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
