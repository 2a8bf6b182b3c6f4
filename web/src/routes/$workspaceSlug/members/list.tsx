import { createFileRoute } from '@tanstack/react-router'
import { membersPageReads } from '@/app/page-reads-code'
import { MembersPage } from '@/features/workspaces/members/MembersPage'

export const Route = createFileRoute('/$workspaceSlug/members/list')({
  loader: async ({ context, params }) => {
    const { prefetchMembersPage } = await membersPageReads()
    prefetchMembersPage(context.queryClient, params.workspaceSlug)
  },
  component: MembersPage,
})
