import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'

export const Route = createFileRoute('/admin/users')({
  component: () => <PlaceholderPage title="User Management" />,
})
