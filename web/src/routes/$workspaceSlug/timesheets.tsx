import { createFileRoute } from '@tanstack/react-router'
import { TimesheetsView } from '@/features/time-tracking/timesheets/TimesheetsView'

export const Route = createFileRoute('/$workspaceSlug/timesheets')({
  component: () => <TimesheetsView />,
})
