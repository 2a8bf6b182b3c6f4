import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { redirectSection } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/settings')({
  beforeLoad: ({ location, params }) => redirectSection(location.pathname, params.workspaceSlug, 'settings'),
  component: () => <PlaceholderPage title="Workspace Settings" withOutlet />,
})
