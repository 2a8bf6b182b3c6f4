import { Cancel01Icon, PencilEdit02Icon, Task01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Link, Outlet, useLocation, useNavigate, useParams } from '@tanstack/react-router'
import { motion } from 'motion/react'
import { lazy, Suspense, useEffect, type MouseEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { getFlowIcon } from '@/components/flow-icons/flow-icons'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { useFlowHeader, useFlowMembers } from '@/features/flows/api/flow-hooks'
import { canEditFlow, canManageMembers, ownFlowRole } from '@/features/flows/api/member-rules'
import { useLazyDialog } from '@/lib/use-lazy-dialog'
import { cn } from '@/lib/utils'
import { useUserId } from '@/stores/signed-in-user'
import { useKanbanStore } from '@/stores/kanban'
import { useOpenTaskTabsStore, type OpenTaskTab } from '@/stores/open-task-tabs'
import { useIsPersonalWorkspace } from '@/stores/workspace'
import { FlowMemberStack } from './FlowMemberStack'
import { flowTabs, isFlowTabActive, isTaskTabActive, showsTaskPage } from './flow-tabs'

// The flow's dialogs (the icon picker, the member search) load on first use: every page of a flow,
// the board first, is drawn without their code.
const EditFlowDialog = lazy(() =>
  import('./EditFlowDialog').then((module) => ({ default: module.EditFlowDialog })),
)
const FlowMembersDialog = lazy(() =>
  import('./FlowMembersDialog').then((module) => ({ default: module.FlowMembersDialog })),
)

const NO_TABS: OpenTaskTab[] = []

/** The active tab's underline, one element that slides from tab to tab. */
function TabIndicator() {
  return (
    <motion.span
      layoutId="tab-indicator"
      transition={{ type: 'spring', stiffness: 500, damping: 30 }}
      className="absolute inset-x-0 -bottom-px h-0.5 bg-primary"
    />
  )
}

function TaskTab({ tab, slug, pathname }: { tab: OpenTaskTab; slug: string; pathname: string }) {
  const { t } = useTranslation()
  const navigate = useNavigate()
  const closeTaskTab = useOpenTaskTabsStore((state) => state.closeTaskTab)
  const active = isTaskTabActive(pathname, slug, tab.flowId, tab.taskId)
  const close = (event: MouseEvent) => {
    event.preventDefault()
    event.stopPropagation()
    closeTaskTab(tab.flowId, tab.taskId)
    if (showsTaskPage(pathname, tab.taskId))
      void navigate({
        to: '/$workspaceSlug/flow/$flowId/kanban',
        params: { workspaceSlug: slug, flowId: tab.flowId },
      })
  }
  return (
    <Link
      to="/$workspaceSlug/flow/$flowId/tasks/$taskId"
      params={{ workspaceSlug: slug, flowId: tab.flowId, taskId: tab.taskId }}
      data-slot="task-tab"
      data-active={active}
      className={cn(
        'group relative flex shrink-0 items-center gap-2 px-3 py-2 text-sm text-muted-foreground hover:text-foreground',
        active && 'bg-primary/10 text-foreground',
      )}
    >
      <HugeiconsIcon icon={Task01Icon} className="size-4" />
      <span dir="auto" className="max-w-[120px] truncate">
        {tab.title}
      </span>
      <Tooltip>
        <TooltipTrigger asChild>
          <button
            type="button"
            aria-label={t('flows.closeTab')}
            className="rounded-sm p-0.5 opacity-0 group-hover:opacity-100 hover:bg-accent focus-visible:opacity-100"
            onClick={close}
          >
            <HugeiconsIcon icon={Cancel01Icon} className="size-3" />
          </button>
        </TooltipTrigger>
        <TooltipContent>{t('flows.closeTab')}</TooltipContent>
      </Tooltip>
      {active ? <TabIndicator /> : null}
    </Link>
  )
}

/** The frame of every page of a flow: its header with members and edit button, and its tabs. */
export function FlowLayout() {
  const { t } = useTranslation()
  const { flowId = '', workspaceSlug: slug = '' } = useParams({ strict: false })
  const pathname = useLocation({ select: (location) => location.pathname })
  const personal = useIsPersonalWorkspace()
  const setCurrentFlowId = useKanbanStore((state) => state.setCurrentFlowId)
  const header = useFlowHeader(flowId)
  const members = useFlowMembers(flowId)
  const userId = useUserId()
  const openTabs = useOpenTaskTabsStore((state) => state.openTabs[flowId] ?? NO_TABS)
  const editing = useLazyDialog()
  const showingMembers = useLazyDialog()

  useEffect(() => {
    setCurrentFlowId(flowId)
  }, [flowId, setCurrentFlowId])

  if (header.isLoading)
    return (
      <div className="flex min-h-[400px] flex-1 items-center justify-center">
        <Spinner size="lg" />
      </div>
    )

  const flow = header.data
  const memberRows = members.data ?? []
  return (
    // The page ends above the floating timer in its corner, so no column's foot goes under it.
    <div
      data-slot="flow-layout"
      className="flex h-[calc(100vh-4rem-var(--timer-widget-clearance,0px))] flex-col overflow-hidden"
    >
      <header className="shrink-0 border-b bg-background/95 backdrop-blur supports-[backdrop-filter]:bg-background/60">
        <div className="flex items-start justify-between gap-4 px-6 pt-4 pb-3">
          <div className="min-w-0">
            <div className="flex items-center gap-3">
              <HugeiconsIcon
                icon={getFlowIcon(flow?.icon)}
                size={32}
                className="shrink-0 text-muted-foreground"
              />
              <h1 dir="auto" className="truncate text-2xl font-semibold">
                {flow?.name ?? t('flows.flow')}
              </h1>
              {flow && canEditFlow(ownFlowRole(memberRows, userId)) ? (
                <Tooltip>
                  <TooltipTrigger asChild>
                    <Button
                      type="button"
                      variant="ghost"
                      size="icon"
                      aria-label={t('flows.editFlow')}
                      className="opacity-50 hover:opacity-100"
                      onClick={editing.show}
                    >
                      <HugeiconsIcon icon={PencilEdit02Icon} />
                    </Button>
                  </TooltipTrigger>
                  <TooltipContent>{t('flows.editFlow')}</TooltipContent>
                </Tooltip>
              ) : null}
            </div>
            {flow?.description ? (
              <p dir="auto" className="mt-1 ps-11 text-sm text-muted-foreground">
                {flow.description}
              </p>
            ) : null}
          </div>
          {personal ? null : (
            <FlowMemberStack
              members={memberRows}
              canAdd={canManageMembers(memberRows, userId)}
              onOpen={showingMembers.show}
            />
          )}
        </div>
        <nav aria-label={t('flows.navigation')} className="flex overflow-x-auto px-4">
          {flowTabs(personal).map((tab) => {
            const active = isFlowTabActive(pathname, slug, flowId, tab.path)
            return (
              <Link
                key={tab.path}
                to={tab.to}
                params={{ workspaceSlug: slug, flowId }}
                data-active={active}
                className={cn(
                  'relative flex shrink-0 items-center gap-2 px-3 py-2 text-sm text-muted-foreground hover:text-foreground',
                  active && 'text-foreground',
                )}
              >
                <HugeiconsIcon icon={tab.icon} className="size-4" />
                {t(tab.titleKey)}
                {active ? <TabIndicator /> : null}
              </Link>
            )
          })}
          {openTabs.map((tab) => (
            <TaskTab key={tab.taskId} tab={tab} slug={slug} pathname={pathname} />
          ))}
        </nav>
      </header>
      <div data-slot="flow-content" className="flex flex-1 flex-col overflow-y-auto">
        <Outlet />
      </div>
      <Suspense>
        {showingMembers.used ? (
          <FlowMembersDialog
            flowId={flowId}
            open={showingMembers.open}
            onOpenChange={showingMembers.setOpen}
          />
        ) : null}
        {flow && editing.used ? (
          <EditFlowDialog open={editing.open} onOpenChange={editing.setOpen} flow={flow} />
        ) : null}
      </Suspense>
    </div>
  )
}
