import { createFileRoute } from '@tanstack/react-router'
import { ChannelPage } from '@/features/chat/components/ChannelPage'

export const Route = createFileRoute('/$workspaceSlug/channels/$channelId')({
  component: ChannelRoute,
})

function ChannelRoute() {
  const { channelId } = Route.useParams()
  return <ChannelPage key={channelId} channelId={channelId} />
}
