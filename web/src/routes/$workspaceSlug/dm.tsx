import { createFileRoute } from '@tanstack/react-router'
import { DirectMessagesPage } from '@/features/chat/pages/DirectMessagesPage'
import { validateChannelSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/dm')({
  validateSearch: validateChannelSearch,
  component: DirectMessagesRoute,
})

function DirectMessagesRoute() {
  const { channelId } = Route.useSearch()
  return <DirectMessagesPage channelId={channelId} />
}
