import { createFileRoute } from '@tanstack/react-router'
import { InviteTokenPage } from '@/features/workspaces/members/InviteTokenPage'

export const Route = createFileRoute('/invite/$token')({
  component: InviteTokenPage,
})
