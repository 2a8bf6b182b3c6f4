import { HugeiconsIcon } from '@hugeicons/react'
import type { ComponentProps } from 'react'
import { Link, useLocation } from '@tanstack/react-router'
import { CountBadge } from '@/components/ui/count-badge'
import {
  SidebarGroup,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
} from '@/components/ui/sidebar'
import { useWorkspaceStore } from '@/stores/workspace'
import { workspacePath } from './nav-path'

export interface NavItem {
  title: string
  /** Relative to the current workspace: "/" or a path beginning with "/". */
  url: string
  icon: NonNullable<ComponentProps<typeof HugeiconsIcon>['icon']>
  /** A count shown at the entry's end. */
  badge?: number | null
}

/** A titled list of links under the current workspace. */
export function NavGroup({ title, items }: { title: string; items: NavItem[] }) {
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  // The address of the entry that is open, if any: a move between other pages draws nothing here.
  const openTo = useLocation({
    select: (location) =>
      items.map((item) => workspacePath(slug, item.url)).find((to) => to === location.pathname),
  })
  return (
    <SidebarGroup>
      <SidebarGroupLabel>{title}</SidebarGroupLabel>
      <SidebarMenu>
        {items.map((item) => {
          const to = workspacePath(slug, item.url)
          return (
            <SidebarMenuItem key={item.url}>
              <SidebarMenuButton
                asChild
                tooltip={item.title}
                isActive={openTo === to}
                className="h-auto min-h-8"
              >
                <Link to={to}>
                  <HugeiconsIcon icon={item.icon} size={16} />
                  {/* Long titles (French ones) wrap instead of being cut. */}
                  <span className="whitespace-normal! [overflow-wrap:anywhere]">{item.title}</span>
                  <CountBadge count={item.badge} />
                </Link>
              </SidebarMenuButton>
            </SidebarMenuItem>
          )
        })}
      </SidebarMenu>
    </SidebarGroup>
  )
}
