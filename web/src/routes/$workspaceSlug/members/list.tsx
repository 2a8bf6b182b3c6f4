import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/members/list')({
  component: () => <PlaceholderPage title="Member List" />,
})
