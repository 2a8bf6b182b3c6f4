import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/notifications')({
  component: () => <PlaceholderPage title="Notifications" />,
})
