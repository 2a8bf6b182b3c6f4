import { createFileRoute } from '@tanstack/react-router'
import { InviteLinksPage } from '@/features/workspaces/members/InviteLinksPage'

export const Route = createFileRoute('/$workspaceSlug/members/invites')({ component: InviteLinksPage })
