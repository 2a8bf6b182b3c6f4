import { createFileRoute } from '@tanstack/react-router'
import { PendingInvitesPage } from '@/features/workspaces/members/PendingInvitesPage'

export const Route = createFileRoute('/$workspaceSlug/invites')({ component: PendingInvitesPage })
