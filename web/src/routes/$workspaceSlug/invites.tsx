import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

export const Route = createFileRoute('/$workspaceSlug/invites')({
  component: lazyRouteComponent(
    () => import('@/features/workspaces/members/PendingInvitesPage'),
    'PendingInvitesPage',
  ),
})
