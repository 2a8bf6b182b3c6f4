import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/join/$inviteCode')({
  component: () => <PlaceholderPage title="Join Workspace" />,
})
