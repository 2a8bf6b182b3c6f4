import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/channels')({
  component: () => <PlaceholderPage title="Flow Channels" />,
})
