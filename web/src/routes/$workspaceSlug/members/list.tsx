import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

const membersPageReads = () => import('@/app/members-page-reads')

export const Route = createFileRoute('/$workspaceSlug/members/list')({
  loader: async ({ context, params }) => {
    const { prefetchMembersPage } = await membersPageReads()
    prefetchMembersPage(context.queryClient, params.workspaceSlug)
  },
  component: lazyRouteComponent(() => import('@/features/workspaces/members/MembersPage'), 'MembersPage'),
})
