import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/admin/analytics')({
  component: () => <PlaceholderPage title="Platform Analytics" />,
})
