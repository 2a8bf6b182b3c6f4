import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/team-timesheets')({
  component: () => <PlaceholderPage title="Team Timesheets" />,
})
