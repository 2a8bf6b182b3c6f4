import { Add01Icon, UnfoldMoreIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { Badge } from '@/components/ui/badge'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { SidebarMenu, SidebarMenuButton, SidebarMenuItem } from '@/components/ui/sidebar'
import { Skeleton } from '@/components/ui/skeleton'
import { useUserProfile } from '@/entities/profile/profile-queries'
import { useLanguageStore } from '@/stores/language-store'
import type { Workspace } from '@/entities/workspace/workspace'
import { useWorkspaceStore } from '@/stores/workspace'
import { useWorkspaces } from './workspace-hooks'
import { useLastWorkspaceSync } from './workspace-mutations'
import { WorkspaceAvatar } from './WorkspaceAvatar'

function SwitcherSkeleton() {
  return (
    <div data-slot="workspace-switcher-skeleton" className="flex h-12 items-center gap-2 p-2">
      <Skeleton className="size-8 rounded-lg" />
      <div className="flex flex-1 flex-col gap-1.5">
        <Skeleton className="h-3 w-24" />
        <Skeleton className="h-2.5 w-16" />
      </div>
    </div>
  )
}

// A menu row's name takes the room left by the badge and the active mark, wrapping when it must.
function WorkspaceName({ name }: { name: string }) {
  return (
    <span data-slot="workspace-name" className="min-w-0 flex-1 [overflow-wrap:anywhere]">
      {name}
    </span>
  )
}

function RoleBadge({ workspace }: { workspace: Workspace }) {
  const { t } = useTranslation()
  if (workspace.role === 'owner') return <Badge>{t('workspace.owner')}</Badge>
  if (workspace.role === 'admin') return <Badge variant="secondary">{t('workspace.admin')}</Badge>
  return null
}

/**
 * The workspace picker at the top of the sidebar. Its menu opens below the trigger, as wide as the
 * sidebar, so the page's breadcrumb and title stay in sight; longer names (a role badge and the
 * active mark share their row) wrap.
 */
export function WorkspaceSwitcher({ onCreateWorkspace }: { onCreateWorkspace: () => void }) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const direction = useLanguageStore((state) => state.direction)
  const profile = useUserProfile().data
  useWorkspaces()
  useLastWorkspaceSync()
  const workspaces = useWorkspaceStore((state) => state.workspaces)
  const loading = useWorkspaceStore((state) => state.isLoadingWorkspaces)
  const current = useWorkspaceStore((state) => state.getCurrentWorkspace())

  if (loading && workspaces.length === 0) return <SwitcherSkeleton />
  if (!current) return null

  const personal = workspaces.filter((workspace) => workspace.is_personal)
  const teams = workspaces.filter((workspace) => !workspace.is_personal)
  const open = (workspace: Workspace) =>
    void navigate({ to: '/$workspaceSlug', params: { workspaceSlug: workspace.slug } })
  const activeMark = (workspace: Workspace) =>
    workspace.id === current.id ? (
      <span data-slot="workspace-active" className="shrink-0 text-xs text-muted-foreground">
        {t('workspace.active')}
      </span>
    ) : null

  return (
    <SidebarMenu>
      <SidebarMenuItem>
        <DropdownMenu dir={direction}>
          <DropdownMenuTrigger asChild>
            <SidebarMenuButton
              size="lg"
              data-slot="workspace-switcher"
              className="data-[state=open]:bg-sidebar-accent data-[state=open]:text-sidebar-accent-foreground"
            >
              <WorkspaceAvatar workspace={current} profilePicture={profile?.avatar_url} />
              <div className="grid flex-1 text-start text-sm leading-tight">
                <span className="truncate font-semibold" title={current.name}>
                  {current.name}
                </span>
                <span className="truncate text-xs">
                  {current.is_personal ? t('workspace.personal') : t(`workspace.${current.role}`)}
                </span>
              </div>
              <HugeiconsIcon icon={UnfoldMoreIcon} className="ms-auto" />
            </SidebarMenuButton>
          </DropdownMenuTrigger>
          <DropdownMenuContent
            className="w-(--radix-dropdown-menu-trigger-width) min-w-56 rounded-lg"
            align="start"
            side="bottom"
            sideOffset={4}
          >
            {personal.length > 0 ? (
              <>
                <DropdownMenuLabel className="text-xs text-muted-foreground">
                  {t('workspace.personal')}
                </DropdownMenuLabel>
                {personal.map((workspace) => (
                  <DropdownMenuItem key={workspace.id} onSelect={() => open(workspace)} className="gap-2 p-2">
                    <WorkspaceAvatar
                      workspace={workspace}
                      profilePicture={profile?.avatar_url}
                      className="size-6"
                    />
                    <WorkspaceName name={workspace.name} />
                    {activeMark(workspace)}
                  </DropdownMenuItem>
                ))}
              </>
            ) : null}
            {teams.length > 0 ? (
              <>
                <DropdownMenuSeparator />
                <DropdownMenuLabel className="text-xs text-muted-foreground">
                  {t('workspace.teams')}
                </DropdownMenuLabel>
                {teams.map((workspace) => (
                  <DropdownMenuItem key={workspace.id} onSelect={() => open(workspace)} className="gap-2 p-2">
                    <WorkspaceAvatar workspace={workspace} profilePicture={null} className="size-6 border" />
                    <WorkspaceName name={workspace.name} />
                    <RoleBadge workspace={workspace} />
                    {activeMark(workspace)}
                  </DropdownMenuItem>
                ))}
              </>
            ) : null}
            <DropdownMenuSeparator />
            <DropdownMenuItem onSelect={onCreateWorkspace} className="gap-2 p-2">
              <HugeiconsIcon icon={Add01Icon} className="size-4" />
              <span>{t('workspace.createWorkspace')}</span>
            </DropdownMenuItem>
          </DropdownMenuContent>
        </DropdownMenu>
      </SidebarMenuItem>
    </SidebarMenu>
  )
}
