import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/$workspaceSlug/flow/$flowId')({
  component: () => <PlaceholderPage title="Flow" withOutlet />,
})
