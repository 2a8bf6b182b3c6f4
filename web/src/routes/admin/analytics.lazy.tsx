import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/admin/analytics')({
  component: () => <PlaceholderPage title="Platform Analytics" />,
})
