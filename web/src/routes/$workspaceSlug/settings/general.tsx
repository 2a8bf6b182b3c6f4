import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/settings/general')({
  component: () => <PlaceholderPage title="General Settings" />,
})
