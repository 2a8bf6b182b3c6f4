import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/settings/danger')({
  component: () => <PlaceholderPage title="Danger Zone" />,
})
