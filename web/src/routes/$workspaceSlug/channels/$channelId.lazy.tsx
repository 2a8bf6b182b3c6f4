import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/$workspaceSlug/channels/$channelId')({
  component: () => <PlaceholderPage title="Channel" />,
})
