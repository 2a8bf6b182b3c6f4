import { createFileRoute } from '@tanstack/react-router'
import { ChannelPage } from '@/features/chat/pages/ChannelPage'

export const Route = createFileRoute('/$workspaceSlug/channels/$channelId')({
  component: ChannelPage,
})
