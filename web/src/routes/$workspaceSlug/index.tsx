import { createFileRoute } from '@tanstack/react-router'
import { HomePage } from '@/app/HomePage'

// The route table is in the entry script: the reads' code loads when the home is asked for.
const homeReads = () => import('@/app/home-reads')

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
