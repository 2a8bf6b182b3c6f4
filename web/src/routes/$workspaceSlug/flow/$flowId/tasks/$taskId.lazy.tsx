import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: () => <PlaceholderPage title="Task" />,
})
