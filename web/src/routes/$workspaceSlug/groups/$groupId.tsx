import { createFileRoute } from '@tanstack/react-router'
import { GroupPage } from '@/features/groups/GroupPage'

export const Route = createFileRoute('/$workspaceSlug/groups/$groupId')({
  component: GroupPage,
})
