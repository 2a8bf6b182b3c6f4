import { createFileRoute } from '@tanstack/react-router'
import { ActivityPage } from '@/features/workspaces/ActivityPage'

export const Route = createFileRoute('/$workspaceSlug/activity')({ component: ActivityPage })
