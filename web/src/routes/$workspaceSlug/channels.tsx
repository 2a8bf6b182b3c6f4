import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'

export const Route = createFileRoute('/$workspaceSlug/channels')({
  component: lazyRouteComponent(() => import('@/features/chat/pages/ChannelsIndexPage'), 'ChannelsIndexPage'),
})
