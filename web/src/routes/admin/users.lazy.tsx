import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/features/app-frame/PlaceholderPage'

export const Route = createLazyFileRoute('/admin/users')({
  component: () => <PlaceholderPage title="User Management" />,
})
