import { createFileRoute } from '@tanstack/react-router'
import { FlowChannelsFrame } from '@/app/FlowChannelsFrame'
import { validateChannelSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/channels')({
  validateSearch: validateChannelSearch,
  component: FlowChannelsFrame,
})
