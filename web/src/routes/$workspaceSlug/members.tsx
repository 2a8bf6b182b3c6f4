import { createFileRoute } from '@tanstack/react-router'
import { MembersLayout } from '@/features/workspaces/members/MembersLayout'
import { redirectSection } from './-guards'

export const Route = createFileRoute('/$workspaceSlug/members')({
  beforeLoad: ({ location, params }) => redirectSection(location.pathname, params.workspaceSlug, 'members'),
  component: MembersLayout,
})
