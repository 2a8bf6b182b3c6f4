import { createFileRoute } from '@tanstack/react-router'
import { GeneralSettingsPage } from '@/features/workspaces/settings/GeneralSettingsPage'

export const Route = createFileRoute('/$workspaceSlug/settings/general')({
  component: GeneralSettingsPage,
})
