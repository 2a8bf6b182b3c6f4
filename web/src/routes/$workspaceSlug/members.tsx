import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { redirectSection } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/members')({
  beforeLoad: ({ location, params }) => redirectSection(location.pathname, params.workspaceSlug, 'members'),
  component: () => <PlaceholderPage title="Members" withOutlet />,
})
