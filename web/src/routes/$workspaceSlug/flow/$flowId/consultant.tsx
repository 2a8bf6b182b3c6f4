import { createFileRoute } from '@tanstack/react-router'
import { conversationSearchSchema } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/consultant')({
  validateSearch: conversationSearchSchema,
})
