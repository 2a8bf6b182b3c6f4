import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

export const Route = createFileRoute('/$workspaceSlug/members/list')({
  component: lazyRouteComponent(() => import('@/features/workspaces/members/MembersPage'), 'MembersPage'),
})
