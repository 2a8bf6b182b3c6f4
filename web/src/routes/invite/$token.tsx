import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/invite/$token')({
  component: () => <PlaceholderPage title="Invitation" />,
})
