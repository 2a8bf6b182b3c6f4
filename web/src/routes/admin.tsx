import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { redirectAdminIndex } from './admin/-guard'

export const Route = createFileRoute('/admin')({
  beforeLoad: ({ location }) => redirectAdminIndex(location.pathname),
  component: () => <PlaceholderPage title="Super Admin" withOutlet />,
})
