import { createFileRoute } from '@tanstack/react-router'
import { SupportPage } from '@/features/support/SupportPage'

export const Route = createFileRoute('/$workspaceSlug/support')({
  component: SupportPage,
})
