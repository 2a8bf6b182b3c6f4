import { HugeiconsIcon } from '@hugeicons/react'
import { Link } from '@tanstack/react-router'
import { getFlowIcon } from '@/components/flow-icons/flow-icons'
import { SidebarMenuBadge, SidebarMenuButton, SidebarMenuItem } from '@/components/ui/sidebar'
import { useWorkspaceStore } from '@/stores/workspace'
import { useGroupMembers } from './group-hooks'
import type { Group } from './group-types'

/** A group's link in the sidebar, in its colour, with its member count. */
export function GroupSidebarItem({ group }: { group: Group }) {
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug ?? '')
  const members = useGroupMembers(group.id)
  return (
    <SidebarMenuItem data-slot="group-sidebar-item">
      <SidebarMenuButton asChild tooltip={group.name}>
        <Link to="/$workspaceSlug/groups/$groupId" params={{ workspaceSlug: slug, groupId: group.id }}>
          <HugeiconsIcon
            icon={getFlowIcon(group.icon)}
            size={16}
            data-slot="group-icon"
            style={group.color ? { color: group.color } : undefined}
          />
          <span dir="auto" className="truncate">
            {group.name}
          </span>
        </Link>
      </SidebarMenuButton>
      <SidebarMenuBadge
        data-slot="group-member-count"
        className="rounded-md bg-secondary text-secondary-foreground"
      >
        {members.data?.length ?? 0}
      </SidebarMenuBadge>
    </SidebarMenuItem>
  )
}
