import { createFileRoute } from '@tanstack/react-router'
import { HomeLoading } from '@/features/workspaces/HomeLoading'
import { HomePage } from '@/features/workspaces/HomePage'

// Not split: the router loads a route's split code before it draws any page, so a signed-out start
// would load the workspace reads and the rest of the backend client beside the sign-in form; the
// page loads that code itself when it is drawn. Its loading state shows at once while the router
// waits for the root's loader.
export const Route = createFileRoute('/')({
  component: HomePage,
  pendingComponent: HomeLoading,
  pendingMs: 0,
  pendingMinMs: 0,
  codeSplitGroupings: [],
})
