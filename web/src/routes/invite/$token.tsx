import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createFileRoute('/invite/$token')({
  component: () => <PlaceholderPage title="Invitation" />,
})
