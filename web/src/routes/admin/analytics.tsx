import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/admin/analytics')({
  component: () => <PlaceholderPage title="Platform Analytics" />,
})
