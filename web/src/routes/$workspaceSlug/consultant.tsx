import { createFileRoute, lazyRouteComponent } from '@tanstack/react-router'
import { validateConversationSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/consultant')({
  validateSearch: validateConversationSearch,
  component: lazyRouteComponent(() => import('@/app/WorkspaceConsultantPage'), 'WorkspaceConsultantPage'),
})
