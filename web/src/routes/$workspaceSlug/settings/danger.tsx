import { createFileRoute } from '@tanstack/react-router'
import { DangerZonePage } from '@/features/workspaces/settings/DangerZonePage'

export const Route = createFileRoute('/$workspaceSlug/settings/danger')({
  component: DangerZonePage,
})
