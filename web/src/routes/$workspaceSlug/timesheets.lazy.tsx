import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/timesheets')({
  component: () => <PlaceholderPage title="My Timesheets" />,
})
