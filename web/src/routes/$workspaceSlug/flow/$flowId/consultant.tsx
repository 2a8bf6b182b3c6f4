import { createFileRoute } from '@tanstack/react-router'
import { FlowConsultantPage } from '@/features/chat/ai/consultant/FlowConsultantPage'
import { validateConversationSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/consultant')({
  validateSearch: validateConversationSearch,
  component: FlowConsultantPage,
})
