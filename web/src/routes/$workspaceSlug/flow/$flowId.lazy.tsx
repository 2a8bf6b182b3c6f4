import { createLazyFileRoute } from '@tanstack/react-router'
import { FlowLayout } from '@/features/flows/components/FlowLayout'

export const Route = createLazyFileRoute('/$workspaceSlug/flow/$flowId')({
  component: FlowLayout,
})
