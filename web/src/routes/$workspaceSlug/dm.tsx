import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { validateChannelSearch } from './-search'

export const Route = createFileRoute('/$workspaceSlug/dm')({
  validateSearch: validateChannelSearch,
  component: () => <PlaceholderPage title="Direct Messages" />,
})
