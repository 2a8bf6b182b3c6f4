import { createLazyFileRoute } from '@tanstack/react-router'
import { GroupPage } from '@/features/groups/GroupPage'

export const Route = createLazyFileRoute('/$workspaceSlug/groups/$groupId')({
  component: GroupPage,
})
