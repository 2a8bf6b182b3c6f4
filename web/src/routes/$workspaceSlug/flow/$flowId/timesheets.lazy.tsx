import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/timesheets')({
  component: () => <PlaceholderPage title="Flow Timesheets" />,
})
