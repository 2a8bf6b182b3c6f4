import { createFileRoute } from '@tanstack/react-router'
import { HomePage } from '@/app/HomePage'
import { homeReads } from '@/app/page-reads-code'

function WorkspaceHome() {
  const { workspaceSlug } = Route.useParams()
  return <HomePage workspaceSlug={workspaceSlug} />
}

export const Route = createFileRoute('/$workspaceSlug/')({
  loader: async ({ context, params }) => {
    const { prefetchHome } = await homeReads()
    prefetchHome(context.queryClient, params.workspaceSlug)
  },
  component: WorkspaceHome,
})
