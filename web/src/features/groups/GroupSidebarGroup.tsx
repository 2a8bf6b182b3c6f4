import { Add01Icon, Settings03Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { lazy, Suspense, useState } from 'react'
import { useTranslation } from 'react-i18next'
import {
  SidebarGroup,
  SidebarGroupAction,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
} from '@/components/ui/sidebar'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { SidebarNotice } from '@/components/ui/sidebar-notice'
import { useWorkspaceGroups } from '@/entities/group/workspace-groups'
import { useIsGroupManager } from './group-hooks'
import { GroupSidebarItem } from './GroupSidebarItem'

// Loaded on first use and then kept mounted, so a closed dialog keeps what was typed.
const CreateGroupDialog = lazy(() =>
  import('./CreateGroupDialog').then((module) => ({ default: module.CreateGroupDialog })),
)

/** The sidebar's "Groups" section: the current workspace's groups, and their creation for managers. */
export function GroupSidebarGroup() {
  const { t } = useTranslation()
  const groups = useWorkspaceGroups()
  const manager = useIsGroupManager()
  const creating = useLazyDialog()
  // What managing groups opens is not settled yet; the button only records the wish.
  const [, setManaging] = useState(false)

  return (
    <SidebarGroup data-slot="group-sidebar-group" className="group-data-[collapsible=icon]:hidden">
      <SidebarGroupLabel>{t('groups.title')}</SidebarGroupLabel>
      {manager ? (
        <Tooltip>
          <TooltipTrigger asChild>
            <SidebarGroupAction aria-label={t('groups.manageGroups')} onClick={() => setManaging(true)}>
              <HugeiconsIcon icon={Settings03Icon} />
            </SidebarGroupAction>
          </TooltipTrigger>
          <TooltipContent side="right">{t('groups.manageGroups')}</TooltipContent>
        </Tooltip>
      ) : null}
      <SidebarMenu>
        {groups.isLoading ? (
          <SidebarNotice>{t('common.loading')}</SidebarNotice>
        ) : (groups.data ?? []).length === 0 ? (
          <SidebarNotice>{t('groups.noGroups')}</SidebarNotice>
        ) : (
          (groups.data ?? []).map((group) => <GroupSidebarItem key={group.id} group={group} />)
        )}
        {manager ? (
          <SidebarMenuItem>
            <SidebarMenuButton tooltip={t('groups.createGroup')} onClick={creating.show}>
              <HugeiconsIcon icon={Add01Icon} size={16} />
              <span>{t('groups.createGroup')}</span>
            </SidebarMenuButton>
          </SidebarMenuItem>
        ) : null}
      </SidebarMenu>
      <Suspense>
        {creating.used ? <CreateGroupDialog open={creating.open} onOpenChange={creating.setOpen} /> : null}
      </Suspense>
    </SidebarGroup>
  )
}
