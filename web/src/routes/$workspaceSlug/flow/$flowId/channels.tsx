import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { validateChannelSearch } from '../../-search'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId/channels')({
  validateSearch: validateChannelSearch,
  component: () => <PlaceholderPage title="Flow Channels" />,
})
