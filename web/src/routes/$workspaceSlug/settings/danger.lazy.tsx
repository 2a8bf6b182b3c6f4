import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/settings/danger')({
  component: () => <PlaceholderPage title="Danger Zone" />,
})
