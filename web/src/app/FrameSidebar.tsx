import { useState } from 'react'
import { ChannelSidebarGroup } from '@/features/chat/sections/ChannelSidebarGroup'
import { ConsultantSidebarGroup } from '@/features/chat/sections/ConsultantSidebarGroup'
import { DirectMessageSidebarGroup } from '@/features/chat/sections/DirectMessageSidebarGroup'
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
          channels: <ChannelSidebarGroup />,
          directMessages: <DirectMessageSidebarGroup />,
          consultant: <ConsultantSidebarGroup />,
        }}
      />
      <CreateWorkspaceDialog open={creating} onOpenChange={setCreating} />
    </>
  )
}
