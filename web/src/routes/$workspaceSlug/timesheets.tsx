import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/timesheets')({
  component: () => <PlaceholderPage title="My Timesheets" />,
})
