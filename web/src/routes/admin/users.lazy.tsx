import { createLazyFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createLazyFileRoute('/admin/users')({
  component: () => <PlaceholderPage title="User Management" />,
})
