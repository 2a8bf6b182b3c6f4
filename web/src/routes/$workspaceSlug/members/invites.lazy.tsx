import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/members/invites')({
  component: () => <PlaceholderPage title="Invite Links" />,
})
