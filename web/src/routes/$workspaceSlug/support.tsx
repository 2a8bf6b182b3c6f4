import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/support')({
  component: () => <PlaceholderPage title="Help & Support" />,
})
