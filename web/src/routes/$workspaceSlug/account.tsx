import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/account')({
  component: () => <PlaceholderPage title="Account Settings" />,
})
