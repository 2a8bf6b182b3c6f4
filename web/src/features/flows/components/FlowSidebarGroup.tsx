import { Add01Icon, BubbleChatIcon, PinOffIcon, Settings03Icon, Task01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, useLocation } from '@tanstack/react-router'
import { lazy, Suspense } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { getFlowIcon } from '@/components/flow-icons/flow-icons'
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuTrigger,
} from '@/components/ui/context-menu'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import {
  SidebarGroup,
  SidebarGroupAction,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarMenuSub,
  SidebarMenuSubButton,
  SidebarMenuSubItem,
} from '@/components/ui/sidebar'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { useFlows, usePinnedItems } from '@/features/flows/api/flow-hooks'
import type { Flow } from '@/features/flows/api/flow-types'
import { useUnpinItem } from '@/features/flows/api/pin-mutations'
import type { PinnedFlowGroup, PinnedItemType } from '@/features/flows/api/pin-types'
import { errorMessage } from '@/lib/error-message'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { useKanbanStore } from '@/stores/kanban'
import { useWorkspaceStore } from '@/stores/workspace'
import { isFlowActive } from './flow-tabs'

// The dialogs load on first use and then stay mounted, so the create dialog keeps what was typed.
const CreateFlowDialog = lazy(() =>
  import('./CreateFlowDialog').then((module) => ({ default: module.CreateFlowDialog })),
)
const ManageFlowsDialog = lazy(() =>
  import('./ManageFlowsDialog').then((module) => ({ default: module.ManageFlowsDialog })),
)

function UnpinButton({
  itemType,
  itemId,
  label,
}: {
  itemType: PinnedItemType
  itemId: string
  label: string
}) {
  const { t } = useTranslation()
  const unpin = useUnpinItem()
  const run = () =>
    unpin.mutate(
      { itemType, itemId },
      {
        onSuccess: () =>
          toast.success(t(itemType === 'task' ? 'flows.pins.taskUnpinned' : 'flows.pins.channelUnpinned')),
        onError: (error) =>
          toast.error(t('flows.pins.unpinFailed'), {
            description: errorMessage(error) || t('errors.tryAgain'),
          }),
      },
    )
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button
          type="button"
          aria-label={t('flows.pins.options', { name: label })}
          className="absolute end-1 top-1.5 flex size-4 items-center justify-center rounded-sm opacity-50 hover:opacity-100"
          onClick={(event) => event.stopPropagation()}
        >
          <HugeiconsIcon icon={PinOffIcon} className="size-3.5" />
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent side="right" align="start">
        <DropdownMenuItem disabled={unpin.isPending} onSelect={run}>
          {t('flows.unpin')}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  )
}

function FlowEntry({ flow, slug }: { flow: Flow; slug: string }) {
  const setCurrentFlowId = useKanbanStore((state) => state.setCurrentFlowId)
  // Each entry follows the address itself, so a move redraws the entries it opens or leaves only.
  const open = useLocation({ select: (location) => isFlowActive(location.pathname, flow.id) })
  return (
    <SidebarMenuButton asChild tooltip={flow.name} isActive={open}>
      <Link
        to="/$workspaceSlug/flow/$flowId/kanban"
        params={{ workspaceSlug: slug, flowId: flow.id }}
        onClick={() => setCurrentFlowId(flow.id)}
      >
        <HugeiconsIcon icon={getFlowIcon(flow.icon)} size={16} />
        <span dir="auto">{flow.name}</span>
      </Link>
    </SidebarMenuButton>
  )
}

function PinnedEntries({ flowId, pins, slug }: { flowId: string; pins: PinnedFlowGroup; slug: string }) {
  const setCurrentFlowId = useKanbanStore((state) => state.setCurrentFlowId)
  const open = () => setCurrentFlowId(flowId)
  return (
    <SidebarMenuSub>
      {pins.tasks.map((pin) => (
        <SidebarMenuSubItem key={pin.id}>
          <SidebarMenuSubButton asChild className="pe-6">
            <Link
              to="/$workspaceSlug/flow/$flowId/kanban"
              params={{ workspaceSlug: slug, flowId }}
              search={{ highlightTask: pin.task.id }}
              onClick={open}
            >
              <HugeiconsIcon icon={Task01Icon} />
              <span dir="auto">{pin.task.title}</span>
            </Link>
          </SidebarMenuSubButton>
          <UnpinButton itemType="task" itemId={pin.item_id} label={pin.task.title} />
        </SidebarMenuSubItem>
      ))}
      {pins.channels.map((pin) => (
        <SidebarMenuSubItem key={pin.id}>
          <SidebarMenuSubButton asChild className="pe-6">
            <Link
              to="/$workspaceSlug/flow/$flowId/channels"
              params={{ workspaceSlug: slug, flowId }}
              search={{ channelId: pin.channel.id }}
              onClick={open}
            >
              <HugeiconsIcon icon={BubbleChatIcon} />
              <span dir="auto">{pin.channel.name}</span>
            </Link>
          </SidebarMenuSubButton>
          <UnpinButton itemType="channel" itemId={pin.item_id} label={pin.channel.name} />
        </SidebarMenuSubItem>
      ))}
    </SidebarMenuSub>
  )
}

/** The sidebar's "Flows" section: the user's flows of the workspace, each with its pins. */
export function FlowSidebarGroup() {
  const { t } = useTranslation()
  const flows = useFlows()
  const pins = usePinnedItems()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const managing = useLazyDialog()
  const creating = useLazyDialog()
  const slug = workspace?.slug ?? ''
  const pinsByFlow = new Map((pins.data ?? []).map((group) => [group.flowId, group]))

  const disabledEntry = (text: string) => (
    <SidebarMenuItem>
      {/* The French texts are longer than the sidebar is wide: they wrap instead of being cut. */}
      <SidebarMenuButton disabled className="h-auto min-h-8">
        <span className="whitespace-normal! [overflow-wrap:anywhere]">{text}</span>
      </SidebarMenuButton>
    </SidebarMenuItem>
  )

  return (
    <SidebarGroup data-slot="flow-sidebar-group">
      <SidebarGroupLabel>{t('flows.title')}</SidebarGroupLabel>
      <Tooltip>
        <TooltipTrigger asChild>
          <SidebarGroupAction aria-label={t('flows.manageFlows')} onClick={managing.show}>
            <HugeiconsIcon icon={Settings03Icon} />
          </SidebarGroupAction>
        </TooltipTrigger>
        <TooltipContent side="right">{t('flows.manageFlows')}</TooltipContent>
      </Tooltip>
      <SidebarMenu>
        {flows.isLoading
          ? disabledEntry(t('common.loading'))
          : (flows.data ?? []).length === 0
            ? disabledEntry(t(workspace?.is_personal ? 'flows.noPersonalFlows' : 'flows.noWorkspaceFlows'))
            : null}
        {(flows.data ?? []).map((flow) => {
          const group = pinsByFlow.get(flow.id)
          if (group)
            return (
              <SidebarMenuItem key={flow.id}>
                <FlowEntry flow={flow} slug={slug} />
                <PinnedEntries flowId={flow.id} pins={group} slug={slug} />
              </SidebarMenuItem>
            )
          return (
            <SidebarMenuItem key={flow.id}>
              <ContextMenu>
                <ContextMenuTrigger asChild>
                  <div>
                    <FlowEntry flow={flow} slug={slug} />
                  </div>
                </ContextMenuTrigger>
                <ContextMenuContent>
                  <ContextMenuItem onSelect={managing.show}>{t('flows.sortFlows')}</ContextMenuItem>
                </ContextMenuContent>
              </ContextMenu>
            </SidebarMenuItem>
          )
        })}
        {pins.isError ? (
          <SidebarMenuItem>
            <p
              role="alert"
              className="px-2 py-1 text-xs text-destructive group-data-[collapsible=icon]:hidden"
            >
              {t('flows.pins.loadFailed')}
            </p>
          </SidebarMenuItem>
        ) : null}
        <SidebarMenuItem>
          <SidebarMenuButton tooltip={t('flows.createFlow')} onClick={creating.show}>
            <HugeiconsIcon icon={Add01Icon} size={16} />
            <span>{t('flows.createFlow')}</span>
          </SidebarMenuButton>
        </SidebarMenuItem>
      </SidebarMenu>
      <Suspense>
        {managing.used ? <ManageFlowsDialog open={managing.open} onOpenChange={managing.setOpen} /> : null}
        {creating.used ? <CreateFlowDialog open={creating.open} onOpenChange={creating.setOpen} /> : null}
      </Suspense>
    </SidebarGroup>
  )
}
