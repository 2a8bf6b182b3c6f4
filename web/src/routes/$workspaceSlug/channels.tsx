import { createFileRoute } from '@tanstack/react-router'
import { ChannelsIndexPage } from '@/features/chat/pages/ChannelsIndexPage'

export const Route = createFileRoute('/$workspaceSlug/channels')({
  component: ChannelsIndexPage,
})
