import { createFileRoute } from '@tanstack/react-router'
import { AdminLayout } from '@/features/admin/AdminLayout'
import { redirectAdminIndex } from './admin/-guard'

export const Route = createFileRoute('/admin')({
  beforeLoad: ({ location }) => redirectAdminIndex(location.pathname),
  component: AdminLayout,
})
