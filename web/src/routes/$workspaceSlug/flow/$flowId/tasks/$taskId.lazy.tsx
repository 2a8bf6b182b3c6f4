import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/tasks/$taskId')({
  component: () => <PlaceholderPage title="Task" />,
})
