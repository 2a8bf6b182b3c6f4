import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { validateConversationSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/consultant')({
  validateSearch: validateConversationSearch,
  component: () => <PlaceholderPage title="Flow Consultant" />,
})
