import { createFileRoute } from '@tanstack/react-router'
import { PlaceholderPage } from '@/app/PlaceholderPage'
import { TimeOverview } from '@/features/time-tracking/overview/TimeOverview'

function WorkspaceHome() {
  return (
    <div className="flex flex-1 flex-col overflow-auto pt-6">
      <TimeOverview />
      <PlaceholderPage title="My Tasks" />
    </div>
  )
}

export const Route = createFileRoute('/$workspaceSlug/')({
  component: WorkspaceHome,
})
