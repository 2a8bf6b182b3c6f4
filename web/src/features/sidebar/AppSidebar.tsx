import {
  Analytics01Icon,
  Clock01Icon,
  DashboardSquare01Icon,
  HelpCircleIcon,
  Mail01Icon,
  Notification01Icon,
  Settings01Icon,
  Shield01Icon,
  UserGroupIcon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, useLocation } from '@tanstack/react-router'
import { useEffect, type ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import {
  Sidebar,
  SidebarContent,
  SidebarFooter,
  SidebarHeader,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarRail,
  useSidebar,
} from '@/components/ui/sidebar'
import { useUnreadNotificationCountExcludingDMs } from '@/entities/notification/notification-queries'
import { useUserProfile } from '@/entities/profile/profile-queries'
import { useIsSuperAdmin } from '@/entities/super-admin/use-is-super-admin'
import { useMyPendingInvites } from '@/entities/workspace/my-pending-invites'
import { useIsDesktopMac } from '@/lib/use-is-desktop-mac'
import { useAuthStore } from '@/stores/auth-store'
import { useIsPersonalWorkspace, useWorkspaceStore } from '@/stores/workspace'
import { NavGroup, type NavItem } from './NavGroup'
import { sidebarUser } from './sidebar-user'
import { UserMenu } from './UserMenu'

/**
 * What the app frame puts into the sidebar, each from its own feature; the sidebar keeps their
 * order and hides the team-only ones in the personal workspace. A section left out shows nothing.
 */
export interface SidebarSections {
  /** The workspace switcher. */
  header: ReactNode
  flows?: ReactNode
  /** Team workspaces only. */
  groups?: ReactNode
  /** Team workspaces only. */
  channels?: ReactNode
  directMessages?: ReactNode
  consultant?: ReactNode
}

const countInvites = (invites: readonly unknown[]) => invites.length

function useHomeItems(): NavItem[] {
  const { t } = useTranslation()
  const current = useWorkspaceStore((state) => state.getCurrentWorkspace())
  // Direct messages are counted by their own conversation entries.
  const unread = useUnreadNotificationCountExcludingDMs().data
  const invitations = useMyPendingInvites(countInvites).data
  const items: NavItem[] = [
    { title: t('nav.dashboard'), url: '/', icon: DashboardSquare01Icon },
    { title: t('nav.notifications'), url: '/notifications', icon: Notification01Icon, badge: unread },
    { title: t('nav.invites'), url: '/invites', icon: Mail01Icon, badge: invitations },
  ]
  if (current && !current.is_personal) {
    items.push({ title: t('nav.members'), url: '/members/list', icon: UserGroupIcon })
    if (current.role === 'owner' || current.role === 'admin')
      items.push({ title: t('nav.workspaceSettings'), url: '/settings', icon: Settings01Icon })
  }
  return items
}

function useAnalyticsItems(): NavItem[] {
  const { t } = useTranslation()
  const current = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const items: NavItem[] = [{ title: t('nav.timesheets'), url: '/timesheets', icon: Clock01Icon }]
  if (current && !current.is_personal && (current.role === 'owner' || current.role === 'admin'))
    items.push({
      title: t('nav.teamTimesheets'),
      url: '/team-timesheets',
      icon: Analytics01Icon,
    })
  return items
}

function FooterLinks() {
  const { t } = useTranslation()
  const superAdmin = useIsSuperAdmin().data === true
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  const superAdminTitle = t('nav.superAdmin')
  return (
    <SidebarMenu>
      {superAdmin ? (
        <SidebarMenuItem>
          <SidebarMenuButton asChild tooltip={superAdminTitle}>
            <Link to="/admin/analytics">
              <HugeiconsIcon icon={Shield01Icon} />
              <span>{superAdminTitle}</span>
            </Link>
          </SidebarMenuButton>
        </SidebarMenuItem>
      ) : null}
      {slug ? (
        <SidebarMenuItem>
          <SidebarMenuButton asChild tooltip={t('nav.support')}>
            <Link to="/$workspaceSlug/support" params={{ workspaceSlug: slug }}>
              <HugeiconsIcon icon={HelpCircleIcon} />
              <span>{t('nav.support')}</span>
            </Link>
          </SidebarMenuButton>
        </SidebarMenuItem>
      ) : null}
    </SidebarMenu>
  )
}

/**
 * In a narrow window the sidebar is a sheet over the page: whatever opened another page (an entry
 * of any section, a workspace chosen or created) takes the sheet away so that the page shows.
 */
function SheetClosesOnNavigation() {
  const { setOpenMobile } = useSidebar()
  // Its own component: what follows the address here redraws nothing else of the sidebar.
  const pathname = useLocation({ select: (location) => location.pathname })
  useEffect(() => setOpenMobile(false), [pathname, setOpenMobile])
  return null
}

/** The application's sidebar: the frame's sections between its own navigation and account menu. */
export function AppSidebar({ sections }: { sections: SidebarSections }) {
  const { t } = useTranslation()
  const personal = useIsPersonalWorkspace()
  const email = useAuthStore((state) => state.user?.email)
  const profile = useUserProfile().data
  const desktopMac = useIsDesktopMac()
  const dragRegion = desktopMac ? '' : undefined

  return (
    <>
      {/* Outside the sidebar, which a narrow window mounts only while its sheet is open. */}
      <SheetClosesOnNavigation />
      <Sidebar collapsible="icon">
        <SidebarHeader
          className={desktopMac ? 'shell-sidebar-padding' : undefined}
          data-drag-region={dragRegion}
        >
          {sections.header}
        </SidebarHeader>
        <SidebarContent data-drag-region={dragRegion}>
          <NavGroup title={t('nav.home')} items={useHomeItems()} />
          {sections.flows}
          {personal ? null : (
            <>
              {sections.groups}
              {sections.channels}
            </>
          )}
          {sections.directMessages}
          {sections.consultant}
          <NavGroup title={t('nav.analytics')} items={useAnalyticsItems()} />
        </SidebarContent>
        <SidebarFooter data-drag-region={dragRegion}>
          <FooterLinks />
          <UserMenu user={sidebarUser(email, profile)} />
        </SidebarFooter>
        <SidebarRail />
      </Sidebar>
    </>
  )
}
