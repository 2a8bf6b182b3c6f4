import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { signedInUserId } from '@/stores/signed-in-user'
import {
  FLOW_ID_REQUIRED,
  FLOW_NOT_FOUND,
  FlowAccessError,
  retryUnlessRefused,
  TASK_ID_REQUIRED,
} from './flow-errors'
import type {
  Column,
  Flow,
  FlowHeader,
  FlowMember,
  FlowTask,
  MyTask,
  MyTasksFlowGroup,
  TaskAssignee,
  TaskWithFlow,
} from './flow-types'
import { FLOW_TASKS_SELECT, FLOW_TASKS_TABLE } from './flow-tasks-read'
import { flowHeaderKey, kanbanKeys } from './kanban-keys'
import { buildMyTasksGroups } from './my-tasks'
import { shareRowsById } from './reorder-cache'

/** The ids of the flows the user is a member of; none means there is nothing more to read. */
async function myFlowIds(userId: string): Promise<string[]> {
  const { data, error } = await backendClient.from('kb_flow_members').select('flow_id').eq('user_id', userId)
  if (error) throw error
  return (data ?? []).map((row: { flow_id: string }) => row.flow_id)
}

async function fetchFlows(workspaceId: string | null): Promise<Flow[]> {
  const userId = signedInUserId()
  if (!workspaceId) return []
  const ids = await myFlowIds(userId)
  if (ids.length === 0) return []
  const { data, error } = await backendClient
    .from('kb_flows')
    .select('*')
    .in('id', ids)
    .eq('workspace_id', workspaceId)
    .order('order_index', { ascending: true })
  if (error) throw error
  return data
}

// An id that is not a uuid can name no flow: the backend's "invalid input" answers "none", at once,
// where a retry would keep the page spinning for seconds.
const INVALID_ID = '22P02'

async function fetchFlow(flowId: string, workspaceId: string | null): Promise<Flow> {
  if (!flowId) throw new Error(FLOW_ID_REQUIRED)
  let query = backendClient.from('kb_flows').select('*').eq('id', flowId)
  if (workspaceId) query = query.eq('workspace_id', workspaceId)
  const { data, error } = await query.single()
  if (error?.code === 'PGRST116') throw new Error(FLOW_NOT_FOUND)
  if (error) throw error
  return data
}

/** The flow's header, or null for an id no readable flow has: an answer a retry would not change. */
async function fetchFlowHeader(flowId: string): Promise<FlowHeader | null> {
  const { data, error } = await backendClient
    .from('kb_flows')
    .select('id, name, icon, description, free')
    .eq('id', flowId)
    .maybeSingle()
  if (error?.code === INVALID_ID) return null
  if (error) throw error
  return data
}

async function fetchColumns(flowId: string): Promise<Column[]> {
  if (!flowId) throw new Error(FLOW_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_columns')
    .select('*')
    .eq('flow_id', flowId)
    .order('order_index', { ascending: true })
  if (error?.code === INVALID_ID) return []
  if (error) throw error
  return data
}

async function fetchTask(taskId: string): Promise<TaskWithFlow> {
  if (!taskId) throw new Error(TASK_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_tasks')
    .select('*, kb_columns!inner(flow_id)')
    .eq('id', taskId)
    .single()
  if (error) throw error
  return data
}

async function fetchFlowTasks(flowId: string): Promise<FlowTask[]> {
  if (!flowId) throw new Error(FLOW_ID_REQUIRED)
  const { data, error } = await backendClient
    .from(FLOW_TASKS_TABLE)
    .select(FLOW_TASKS_SELECT)
    .eq('flow_id', flowId)
    .order('order_index', { referencedTable: 'kb_tasks', ascending: true })
  if (error?.code === INVALID_ID) return []
  if (error) throw error
  // Each task's column is named once per column, not once per task.
  const tasks = (data ?? []).flatMap((column) => {
    const kb_columns = { flow_id: column.flow_id }
    return (column.kb_tasks as unknown as Omit<FlowTask, 'kb_columns'>[]).map((task) => ({
      ...task,
      kb_columns,
    }))
  })
  return tasks.sort((a, b) => a.order_index - b.order_index)
}

async function fetchTaskAssignees(taskId: string): Promise<TaskAssignee[]> {
  if (!taskId) throw new Error(TASK_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_task_assignees')
    .select('*, kb_profiles(*)')
    .eq('task_id', taskId)
  if (error) throw error
  return (data ?? []) as TaskAssignee[]
}

const MY_TASK_FIELDS =
  'id, column_id, title, description, priority, due_date, order_index, created_by, created_at, updated_at, kb_task_assignees!inner(*, kb_profiles(*))'

/** The flows of a workspace the user is a member of, each with its columns. */
const MY_FLOW_FIELDS = '*, kb_flow_members!inner(user_id), kb_columns(*)'

async function fetchMyAssignedTasks(workspaceId: string | null): Promise<MyTasksFlowGroup[]> {
  const userId = signedInUserId()
  if (!workspaceId) return []
  // The flows with their columns in one read, then the tasks: the home waits for two answers,
  // whatever the number of flows.
  const flows = await backendClient
    .from('kb_flows')
    .select(MY_FLOW_FIELDS)
    .eq('workspace_id', workspaceId)
    .eq('kb_flow_members.user_id', userId)
  if (flows.error) throw flows.error
  const flowRows: Flow[] = flows.data.map(
    ({ kb_flow_members: _member, kb_columns: _columns, ...flow }) => flow,
  )
  if (flowRows.length === 0) return []
  const columnRows: Column[] = flows.data.flatMap((flow) => flow.kb_columns)
  const tasks =
    columnRows.length === 0
      ? { data: [], error: null }
      : await backendClient
          .from('kb_tasks')
          .select(MY_TASK_FIELDS)
          .in(
            'column_id',
            columnRows.map((column) => column.id),
          )
          .eq('kb_task_assignees.user_id', userId)
          .order('priority', { ascending: false, nullsFirst: false })
          .order('due_date', { ascending: true, nullsFirst: false })
  if (tasks.error) throw tasks.error
  return buildMyTasksGroups(flowRows, columnRows, (tasks.data ?? []) as MyTask[])
}

async function fetchFlowMembers(flowId: string): Promise<FlowMember[]> {
  if (!flowId) throw new Error(FLOW_ID_REQUIRED)
  const userId = signedInUserId()
  // One read: the caller's own row is among the members exactly when they are one, and the board
  // draws its cards for their role without waiting for a second answer.
  const { data, error } = await backendClient
    .from('kb_flow_members')
    .select('*, kb_profiles(*)')
    .eq('flow_id', flowId)
    .order('joined_at', { ascending: true })
  // An id that is no uuid names no flow the caller is in: refused, and not worth a retry.
  if (error?.code === INVALID_ID) throw new FlowAccessError()
  if (error) throw error
  const members = (data ?? []) as FlowMember[]
  if (!members.some((member) => member.user_id === userId)) throw new FlowAccessError()
  return members
}

export const kanbanQueries = {
  flows: (userId: string | undefined, workspaceId: string | null) =>
    queryOptions({
      queryKey: kanbanKeys.flows(workspaceId),
      queryFn: () => fetchFlows(workspaceId),
      enabled: !!userId && !!workspaceId,
    }),
  flow: (flowId: string | undefined, workspaceId: string | null) =>
    queryOptions({
      queryKey: [...kanbanKeys.flow(flowId), workspaceId ?? ''] as const,
      queryFn: () => fetchFlow(flowId ?? '', workspaceId),
      enabled: !!flowId,
    }),
  header: (flowId: string | undefined) =>
    queryOptions({
      queryKey: flowHeaderKey(flowId),
      queryFn: () => fetchFlowHeader(flowId ?? ''),
      enabled: !!flowId,
    }),
  columns: (flowId: string | undefined) =>
    queryOptions({
      queryKey: kanbanKeys.columns(flowId),
      queryFn: () => fetchColumns(flowId ?? ''),
      enabled: !!flowId,
    }),
  task: (taskId: string | undefined) =>
    queryOptions({
      queryKey: kanbanKeys.task(taskId),
      queryFn: () => fetchTask(taskId ?? ''),
      enabled: !!taskId,
    }),
  flowTasks: (flowId: string | undefined) =>
    queryOptions({
      queryKey: kanbanKeys.flowTasks(flowId),
      queryFn: () => fetchFlowTasks(flowId ?? ''),
      enabled: !!flowId,
      structuralSharing: shareRowsById,
    }),
  taskAssignees: (taskId: string | undefined) =>
    queryOptions({
      queryKey: kanbanKeys.taskAssignees(taskId),
      queryFn: () => fetchTaskAssignees(taskId ?? ''),
      enabled: !!taskId,
    }),
  myAssignedTasks: (userId: string | undefined, workspaceId: string | null) =>
    queryOptions({
      queryKey: kanbanKeys.myAssignedTasks(workspaceId),
      queryFn: () => fetchMyAssignedTasks(workspaceId),
      enabled: !!userId && !!workspaceId,
    }),
  flowMembers: (userId: string | undefined, flowId: string | undefined) =>
    queryOptions({
      queryKey: kanbanKeys.flowMembers(flowId),
      queryFn: () => fetchFlowMembers(flowId ?? ''),
      enabled: !!userId && !!flowId,
      retry: retryUnlessRefused,
    }),
}
