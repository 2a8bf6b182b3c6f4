import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/members/invites')({
  component: () => <PlaceholderPage title="Invite Links" />,
})
