import { flowTasksKey } from '@/entities/task/flow-task-keys'

/** Every cache key of flows, columns, tasks and assignees; invalidation matches by prefix. */
export const kanbanKeys = {
  root: ['kanban'] as const,
  flows: (workspaceId: string | null | undefined) => ['kanban', 'flows', workspaceId || 'all'] as const,
  flow: (flowId: string | null | undefined) => ['kanban', 'flow', flowId ?? ''] as const,
  columns: (flowId: string | null | undefined) => ['kanban', 'flow', flowId ?? '', 'columns'] as const,
  flowTasks: flowTasksKey,
  flowMembers: (flowId: string | null | undefined) => ['kanban', 'flow', flowId ?? '', 'members'] as const,
  task: (taskId: string | null | undefined) => ['kanban', 'task', taskId ?? ''] as const,
  taskAssignees: (taskId: string | null | undefined) => ['kanban', 'task-assignees', taskId ?? ''] as const,
  myAssignedTasks: (workspaceId: string | null | undefined) =>
    ['kanban', 'my-assigned-tasks', workspaceId || 'all'] as const,
  /** Prefixes that cover every workspace's entry of a kind. */
  allFlowLists: ['kanban', 'flows'] as const,
  allFlows: ['kanban', 'flow'] as const,
  allMyAssignedTasks: ['kanban', 'my-assigned-tasks'] as const,
}

/** The flow layout's own read of its flow, shared with the flow timesheet. */
export const flowHeaderKey = (flowId: string | null | undefined) => ['flow', flowId ?? ''] as const
