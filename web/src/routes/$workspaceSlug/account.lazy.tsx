import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/account')({
  component: () => <PlaceholderPage title="Account Settings" />,
})
