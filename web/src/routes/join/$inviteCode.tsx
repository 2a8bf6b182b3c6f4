import { createFileRoute } from '@tanstack/react-router'
import { JoinPage } from '@/features/workspaces/members/JoinPage'

export const Route = createFileRoute('/join/$inviteCode')({
  component: JoinPage,
})
