import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'
import { validateChannelSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/channels')({
  validateSearch: validateChannelSearch,
  component: lazyRouteComponent(() => import('@/app/FlowChannelsFrame'), 'FlowChannelsFrame'),
})
