import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/timesheets')({
  component: () => <PlaceholderPage title="Flow Timesheets" />,
})
