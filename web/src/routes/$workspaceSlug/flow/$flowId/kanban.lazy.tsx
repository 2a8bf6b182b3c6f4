import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  component: () => <PlaceholderPage title="Board" />,
})
