import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId/timesheets')({
  component: () => <PlaceholderPage title="Flow Timesheets" />,
})
