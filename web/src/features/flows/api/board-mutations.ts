import { useMutation, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import { OWNER_NOT_ASSIGNED } from './flow-errors'
import type { Column, FlowTask, OrderEntry, Task } from './flow-types'
import { kanbanKeys } from './kanban-keys'
import { applyCardMove, type CardMove } from '@/features/flows/rules/board-order'
import { useOptimisticReorder } from './optimistic-reorder'
import { mergeIntoList } from './reorder-cache'
import { signedInUserId } from '@/stores/signed-in-user'

export function useCreateColumn() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: { flow_id: string; name: string; order_index: number }): Promise<Column> => {
      signedInUserId()
      return changedRow(backendClient.from('kb_columns').insert(input).select().single(), 'createColumn')
    },
    onSuccess: (column) => void cache.invalidateQueries({ queryKey: kanbanKeys.columns(column.flow_id) }),
  })
}

export function useBulkCreateColumns() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ flowId, columns }: { flowId: string; columns: { name: string }[] }) => {
      signedInUserId()
      const rows = columns.map((column, index) => ({
        flow_id: flowId,
        name: column.name,
        order_index: index,
      }))
      return changedRows(backendClient.from('kb_columns').insert(rows).select(), 'createColumn')
    },
    onSuccess: (_rows, { flowId }) => void cache.invalidateQueries({ queryKey: kanbanKeys.columns(flowId) }),
  })
}

export function useUpdateColumn() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id, updates }: { id: string; updates: Partial<Pick<Column, 'name'>> }) => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_columns').update(updates).eq('id', id).select().single(),
        'updateColumn',
      )
    },
    onSuccess: (column) => void cache.invalidateQueries({ queryKey: kanbanKeys.columns(column.flow_id) }),
  })
}

export function useDeleteColumn() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id }: { id: string; flowId: string }) => {
      signedInUserId()
      await changedRows(backendClient.from('kb_columns').delete().eq('id', id).select('id'), 'deleteColumn')
    },
    onSuccess: (_data, { flowId }) => void cache.invalidateQueries({ queryKey: kanbanKeys.columns(flowId) }),
  })
}

export function useReorderColumns() {
  return useOptimisticReorder<{ flowId: string; columns: OrderEntry[] }>({
    key: ({ flowId }) => kanbanKeys.columns(flowId),
    entries: ({ columns }) => columns,
    procedure: 'kb_reorder_columns',
  })
}

export type NewTask = Omit<Task, 'id' | 'created_by' | 'owner_id' | 'created_at' | 'updated_at' | 'free'> &
  Partial<Pick<Task, 'free'>> & { flow_id: string }

export function useCreateTask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ flow_id, ...task }: NewTask): Promise<{ task: Task; flow_id: string }> => {
      const userId = signedInUserId()
      // The backend assigns the creator in the same transaction, so the owner is always an assignee.
      const created = await changedRow(
        backendClient
          .from('kb_tasks')
          .insert({ ...task, created_by: userId, owner_id: userId })
          .select()
          .single(),
        'createTask',
      )
      return { task: created, flow_id }
    },
    onSuccess: ({ flow_id }) => {
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowTasks(flow_id) })
      void cache.invalidateQueries({ queryKey: kanbanKeys.allMyAssignedTasks })
    },
  })
}

export type TaskUpdates = Partial<
  Pick<Task, 'title' | 'description' | 'priority' | 'due_date' | 'column_id' | 'order_index' | 'free'>
>

export function useUpdateTask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id, updates }: { id: string; updates: TaskUpdates }): Promise<Task> => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_tasks').update(updates).eq('id', id).select().single(),
        'updateTask',
      )
    },
    onMutate: async ({ id, updates }) => {
      await cache.cancelQueries({ queryKey: kanbanKeys.root })
      const snapshots = cache
        .getQueriesData({ queryKey: kanbanKeys.root })
        .filter(([, data]) => Array.isArray(data))
      for (const [key, data] of snapshots) cache.setQueryData(key, mergeIntoList(data, id, updates))
      return { snapshots }
    },
    onError: (_error, _input, context) => {
      for (const [key, data] of context?.snapshots ?? []) cache.setQueryData(key, data)
    },
    onSettled: (task, _error, { id }) => {
      if (!task) return
      void cache.invalidateQueries({ queryKey: kanbanKeys.allFlowLists })
      void cache.invalidateQueries({ queryKey: kanbanKeys.allMyAssignedTasks })
      // The single-task entry is no list, so the optimistic step left it as it was.
      void cache.invalidateQueries({ queryKey: kanbanKeys.task(id) })
    },
  })
}

export function useSetTaskOwner() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ taskId, ownerId }: { taskId: string; ownerId: string | null }): Promise<Task> => {
      signedInUserId()
      if (ownerId) {
        const assignees = await backendClient
          .from('kb_task_assignees')
          .select('user_id')
          .eq('task_id', taskId)
        if (!(assignees.data ?? []).some((row: { user_id: string }) => row.user_id === ownerId))
          throw new Error(OWNER_NOT_ASSIGNED)
      }
      return changedRow(
        backendClient
          .from('kb_tasks')
          .update({ owner_id: ownerId || null })
          .eq('id', taskId)
          .select()
          .single(),
        'updateTask',
      )
    },
    onSuccess: () => void cache.invalidateQueries({ queryKey: kanbanKeys.root }),
  })
}

export function useDeleteTask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id }: { id: string; columnId: string; flowId: string }) => {
      signedInUserId()
      await changedRows(backendClient.from('kb_tasks').delete().eq('id', id).select('id'), 'deleteTask')
    },
    onSuccess: (_data, { flowId }) => {
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowTasks(flowId) })
      void cache.invalidateQueries({ queryKey: kanbanKeys.allMyAssignedTasks })
    },
  })
}

export interface MoveTaskInput extends CardMove {
  flowId: string
}

/**
 * One drop, one write: the backend places the card before the given one (or at the end) and
 * renumbers the columns involved in one transaction. The cached list shows the same order at once
 * and goes back to its state before the drop on failure.
 */
export function useMoveTask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ taskId, columnId, beforeTaskId }: MoveTaskInput) => {
      signedInUserId()
      const { error } = await backendClient.rpc('kb_move_task', {
        p_task_id: taskId,
        p_column_id: columnId,
        p_before_task_id: beforeTaskId ?? undefined,
      })
      if (error) throw error
    },
    onMutate: async (input) => {
      const key = kanbanKeys.flowTasks(input.flowId)
      await cache.cancelQueries({ queryKey: key })
      const snapshot = cache.getQueryData<FlowTask[]>(key)
      if (snapshot) cache.setQueryData(key, applyCardMove(snapshot, input))
      return { snapshot }
    },
    onError: (_error, input, context) => {
      if (context?.snapshot) cache.setQueryData(kanbanKeys.flowTasks(input.flowId), context.snapshot)
    },
    onSettled: (_data, _error, input) => {
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowTasks(input.flowId) })
      void cache.invalidateQueries({ queryKey: kanbanKeys.allMyAssignedTasks })
    },
  })
}

export interface SetTaskAssigneesInput {
  taskId: string
  newAssigneeIds: string[]
}

export interface SetTaskAssigneesResult {
  taskId: string
  toAdd: string[]
  toRemove: string[]
  ownerRemoved: boolean
}

/**
 * Makes the task's assignees exactly the wanted set in one backend call, worked out against the
 * stored set: a failure leaves the old set whole, and dropping the responsible person clears the owner.
 */
export function useSetTaskAssignees() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      taskId,
      newAssigneeIds,
    }: SetTaskAssigneesInput): Promise<SetTaskAssigneesResult> => {
      signedInUserId()
      const { data, error } = await backendClient.rpc('kb_set_task_assignees', {
        p_task_id: taskId,
        p_user_ids: newAssigneeIds,
      })
      if (error) throw error
      // The procedure answers JSON, so its shape is only ours to state.
      return data as unknown as SetTaskAssigneesResult
    },
    onMutate: async ({ taskId }) => {
      await cache.cancelQueries({ queryKey: kanbanKeys.taskAssignees(taskId) })
      return { snapshot: cache.getQueryData(kanbanKeys.taskAssignees(taskId)) }
    },
    onError: (_error, { taskId }, context) => {
      if (context?.snapshot !== undefined)
        cache.setQueryData(kanbanKeys.taskAssignees(taskId), context.snapshot)
    },
    onSettled: (_data, _error, { taskId }) => {
      for (const key of [
        kanbanKeys.taskAssignees(taskId),
        kanbanKeys.task(taskId),
        kanbanKeys.allFlowLists,
        kanbanKeys.allFlows,
        kanbanKeys.allMyAssignedTasks,
      ])
        void cache.invalidateQueries({ queryKey: key })
    },
  })
}
