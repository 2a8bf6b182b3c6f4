import { createFileRoute } from '@tanstack/react-router'
import { SettingsLayout } from '@/features/workspaces/settings/SettingsLayout'
import { redirectSection } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/settings')({
  beforeLoad: ({ location, params }) => redirectSection(location.pathname, params.workspaceSlug, 'settings'),
  component: SettingsLayout,
})
