import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/team-timesheets')({
  component: () => <PlaceholderPage title="Team Timesheets" />,
})
