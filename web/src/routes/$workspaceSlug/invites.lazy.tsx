import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/invites')({
  component: () => <PlaceholderPage title="Pending Invites" />,
})
