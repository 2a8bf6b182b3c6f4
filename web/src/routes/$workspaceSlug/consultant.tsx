import { createFileRoute } from '@tanstack/react-router'
import { WorkspaceConsultantPage } from '@/app/WorkspaceConsultantPage'
import { validateConversationSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/consultant')({
  validateSearch: validateConversationSearch,
  component: WorkspaceConsultantPage,
})
