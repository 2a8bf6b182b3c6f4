import { createFileRoute } from '@tanstack/react-router'
import { HomeLoading } from '@/features/workspaces/HomeLoading'
import { HomeRedirect } from '@/features/workspaces/HomeRedirect'

// The router holds the whole page back until every route's code is there, and this page's code
// (workspace reads and the rest of the backend client) is needed only once someone is signed in:
// showing its loading state at once lets the root draw the wait and sign-in screens without it.
export const Route = createFileRoute('/')({
  component: HomeRedirect,
  pendingComponent: HomeLoading,
  pendingMs: 0,
  pendingMinMs: 0,
})
