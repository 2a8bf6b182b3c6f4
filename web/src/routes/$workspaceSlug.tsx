import { createFileRoute } from '@tanstack/react-router'
import { WorkspaceLayout } from '@/features/workspaces/WorkspaceLayout'

export const Route = createFileRoute('/$workspaceSlug')({ component: WorkspaceLayout })
