import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'
import { validateConversationSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/consultant')({
  validateSearch: validateConversationSearch,
  component: lazyRouteComponent(
    () => import('@/features/chat/ai/consultant/FlowConsultantPage'),
    'FlowConsultantPage',
  ),
})
