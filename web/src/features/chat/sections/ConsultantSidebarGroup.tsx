import { AiChat02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, useLocation } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import {
  SidebarGroup,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
} from '@/components/ui/sidebar'
import { useWorkspaceStore } from '@/stores/workspace'

/** The sidebar's link to the workspace's AI consultant, kept while the sidebar shows icons only. */
export function ConsultantSidebarGroup() {
  const { t } = useTranslation()
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  const open = useLocation({ select: (location) => location.pathname.includes(`/${slug}/consultant`) })
  if (!slug) return null
  return (
    <SidebarGroup data-slot="consultant-sidebar-group">
      <SidebarGroupLabel>{t('nav.ai')}</SidebarGroupLabel>
      <SidebarMenu>
        <SidebarMenuItem>
          <SidebarMenuButton asChild tooltip={t('nav.aiConsultant')} isActive={open}>
            <Link to="/$workspaceSlug/consultant" params={{ workspaceSlug: slug }}>
              <HugeiconsIcon icon={AiChat02Icon} size={16} />
              <span>{t('nav.aiConsultant')}</span>
            </Link>
          </SidebarMenuButton>
        </SidebarMenuItem>
      </SidebarMenu>
    </SidebarGroup>
  )
}
