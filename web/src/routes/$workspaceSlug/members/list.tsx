import { createFileRoute } from '@tanstack/react-router'
import { MembersPage } from '@/features/workspaces/members/MembersPage'

const membersPageReads = () => import('@/app/members-page-reads')

export const Route = createFileRoute('/$workspaceSlug/members/list')({
  loader: async ({ context, params }) => {
    const { prefetchMembersPage } = await membersPageReads()
    prefetchMembersPage(context.queryClient, params.workspaceSlug)
  },
  component: MembersPage,
})
