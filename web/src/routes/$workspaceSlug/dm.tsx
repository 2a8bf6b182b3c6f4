import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { channelSearchSchema } from './-search'

export const Route = createFileRoute('/$workspaceSlug/dm')({
  validateSearch: channelSearchSchema,
  component: () => <PlaceholderPage title="Direct Messages" />,
})
