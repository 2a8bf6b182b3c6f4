import { useState } from 'react'
import { FlowSidebarGroup } from '@/features/flows/components/FlowSidebarGroup'
import { GroupSidebarGroup } from '@/features/groups/GroupSidebarGroup'
import { AppSidebar } from '@/features/sidebar/AppSidebar'
import { CreateWorkspaceDialog } from '@/features/workspaces/CreateWorkspaceDialog'
import { WorkspaceSwitcher } from '@/features/workspaces/WorkspaceSwitcher'

/** The sidebar with each feature's section in it; features never reach into one another for this. */
export function FrameSidebar() {
  const [creating, setCreating] = useState(false)
  return (
    <>
      <AppSidebar
        sections={{
          header: <WorkspaceSwitcher onCreateWorkspace={() => setCreating(true)} />,
          flows: <FlowSidebarGroup />,
          groups: <GroupSidebarGroup />,
        }}
      />
      <CreateWorkspaceDialog open={creating} onOpenChange={setCreating} />
    </>
  )
}
