import { createFileRoute } from '@tanstack/react-router'
import { kanbanSearchSchema } from './-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/kanban')({
  validateSearch: kanbanSearchSchema,
})
