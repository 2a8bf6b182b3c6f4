import { createFileRoute } from '@tanstack/react-router'
import { FlowLayout } from '@/features/flows/components/FlowLayout'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId')({
  component: FlowLayout,
})
