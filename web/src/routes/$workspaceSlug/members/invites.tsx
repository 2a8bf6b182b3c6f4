import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

export const Route = createFileRoute('/$workspaceSlug/members/invites')({
  component: lazyRouteComponent(
    () => import('@/features/workspaces/members/InviteLinksPage'),
    'InviteLinksPage',
  ),
})
