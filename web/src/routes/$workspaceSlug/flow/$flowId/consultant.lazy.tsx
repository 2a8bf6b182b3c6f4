import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/consultant')({
  component: () => <PlaceholderPage title="Flow Consultant" />,
})
