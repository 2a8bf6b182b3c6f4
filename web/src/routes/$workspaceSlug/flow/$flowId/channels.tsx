import { createFileRoute } from '@tanstack/react-router'
import { channelSearchSchema } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/channels')({
  validateSearch: channelSearchSchema,
})
