import { createFileRoute } from '@tanstack/react-router'
import { ChannelView } from '@/features/chat/components/ChannelView'

export const Route = createFileRoute('/$workspaceSlug/channels/$channelId')({
  component: ChannelRoute,
})

function ChannelRoute() {
  const { channelId } = Route.useParams()
  return <ChannelView channelId={channelId} />
}
