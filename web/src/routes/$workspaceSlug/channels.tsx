import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/channels')({
  component: () => <PlaceholderPage title="Channels" withOutlet />,
})
