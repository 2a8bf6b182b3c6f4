import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/invites')({
  component: () => <PlaceholderPage title="Pending Invites" />,
})
