import { createFileRoute } from '@tanstack/react-router'
import { WorkspaceFrame } from '@/app/WorkspaceFrame'

export const Route = createFileRoute('/$workspaceSlug')({ component: WorkspaceFrame })
