import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/groups/$groupId')({
  component: () => <PlaceholderPage title="Group" />,
})
