import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

export const Route = createFileRoute('/$workspaceSlug/channels/$channelId')({
  component: lazyRouteComponent(() => import('@/features/chat/pages/ChannelPage'), 'ChannelPage'),
})
