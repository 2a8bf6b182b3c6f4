import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/consultant')({
  component: () => <PlaceholderPage title="AI Consultant" />,
})
