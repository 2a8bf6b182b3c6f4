import { createFileRoute } from '@tanstack/react-router'
import { HomePage } from '@/app/HomePage'

function WorkspaceHome() {
  const { workspaceSlug } = Route.useParams()
  return <HomePage workspaceSlug={workspaceSlug} />
}

export const Route = createFileRoute('/$workspaceSlug/')({
  component: WorkspaceHome,
})
