import { AiChat02Icon, BubbleChatIcon, Clock01Icon, KanbanIcon } from '@hugeicons/core-free-icons'

export interface FlowTab {
  /** Translation key of the title. */
  titleKey: string
  /** Appended to "/$workspaceSlug/flow/$flowId/". */
  path: 'kanban' | 'channels' | 'timesheets' | 'consultant'
  /** The tab's route. */
  to: `/$workspaceSlug/flow/$flowId/${FlowTab['path']}`
  icon: typeof KanbanIcon
}

const TABS: readonly FlowTab[] = [
  {
    titleKey: 'flows.tabs.kanban',
    path: 'kanban',
    to: '/$workspaceSlug/flow/$flowId/kanban',
    icon: KanbanIcon,
  },
  {
    titleKey: 'flows.tabs.channels',
    path: 'channels',
    to: '/$workspaceSlug/flow/$flowId/channels',
    icon: BubbleChatIcon,
  },
  {
    titleKey: 'flows.tabs.timesheets',
    path: 'timesheets',
    to: '/$workspaceSlug/flow/$flowId/timesheets',
    icon: Clock01Icon,
  },
  {
    titleKey: 'flows.tabs.aiConsultant',
    path: 'consultant',
    to: '/$workspaceSlug/flow/$flowId/consultant',
    icon: AiChat02Icon,
  },
]

/** The flow's fixed tabs; a personal workspace has no channels. */
export function flowTabs(personal: boolean): readonly FlowTab[] {
  return personal ? TABS.filter((tab) => tab.path !== 'channels') : TABS
}

const flowPrefix = (slug: string, flowId: string) => `/${slug}/flow/${flowId}/`

export function isFlowTabActive(
  pathname: string,
  slug: string,
  flowId: string,
  path: FlowTab['path'],
): boolean {
  return pathname.startsWith(`${flowPrefix(slug, flowId)}${path}`)
}

export function isTaskTabActive(pathname: string, slug: string, flowId: string, taskId: string): boolean {
  return pathname.startsWith(`${flowPrefix(slug, flowId)}tasks/${taskId}`)
}

/** Whether the page shown is the task's own page, which closing its tab leaves. */
export function showsTaskPage(pathname: string, taskId: string): boolean {
  return pathname.includes(`/tasks/${taskId}`)
}

/** Whether the sidebar's entry of a flow is active: on every page of that flow. */
export function isFlowActive(pathname: string, flowId: string): boolean {
  return pathname.includes(`/flow/${flowId}`)
}
