import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import { signedInUserId } from '@/stores/signed-in-user'
import { SUBTASK_COLUMNS } from './task-history-queries'
import type { Subtask } from './task-history-types'
import { taskPageKeys } from '@/entities/task/task-page-keys'

/**
 * Shows a change to a task's list at once: running reads are stopped so they cannot overwrite it,
 * and the list before it is kept to put back on failure.
 */
async function changeCachedList(cache: QueryClient, taskId: string, change: (list: Subtask[]) => Subtask[]) {
  const key = taskPageKeys.subtasks(taskId)
  await cache.cancelQueries({ queryKey: key })
  const previous = cache.getQueryData<Subtask[]>(key)
  if (previous) cache.setQueryData(key, change(previous))
  return { previous }
}

function optimisticCallbacks<Input extends { taskId: string }>(
  cache: QueryClient,
  change: (list: Subtask[], input: Input) => Subtask[],
) {
  return {
    onMutate: (input: Input) => changeCachedList(cache, input.taskId, (list) => change(list, input)),
    onError: (_error: unknown, { taskId }: Input, context?: { previous?: Subtask[] }) => {
      if (context?.previous) cache.setQueryData(taskPageKeys.subtasks(taskId), context.previous)
    },
    onSettled: (_data: unknown, _error: unknown, { taskId }: Input) =>
      cache.invalidateQueries({ queryKey: taskPageKeys.subtasks(taskId) }),
  }
}

/** Adds a subtask after the task's last one; the backend picks the place and names the creator. */
export function useCreateSubtask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ taskId, title }: { taskId: string; title: string }): Promise<Subtask> => {
      signedInUserId()
      const row = await changedRow(
        backendClient
          .from('kb_task_subtasks')
          .insert({ task_id: taskId, title })
          .select(SUBTASK_COLUMNS)
          .single(),
        'createSubtask',
      )
      return row as unknown as Subtask
    },
    onSuccess: (subtask) => cache.invalidateQueries({ queryKey: taskPageKeys.subtasks(subtask.task_id) }),
  })
}

export interface ToggleSubtaskInput {
  subtaskId: string
  isCompleted: boolean
  taskId: string
}

/** Completes or reopens a subtask; the backend stamps who and when. */
export function useToggleSubtask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ subtaskId, isCompleted }: ToggleSubtaskInput) => {
      signedInUserId()
      await changedRow(
        backendClient
          .from('kb_task_subtasks')
          .update({ is_completed: isCompleted })
          .eq('id', subtaskId)
          .select('id')
          .single(),
        'updateSubtask',
      )
    },
    ...optimisticCallbacks<ToggleSubtaskInput>(cache, (list, { subtaskId, isCompleted }) =>
      list.map((s) =>
        s.id === subtaskId
          ? { ...s, is_completed: isCompleted, completed_at: isCompleted ? new Date().toISOString() : null }
          : s,
      ),
    ),
  })
}

export function useRenameSubtask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ subtaskId, title }: { subtaskId: string; title: string; taskId: string }) => {
      signedInUserId()
      await changedRow(
        backendClient.from('kb_task_subtasks').update({ title }).eq('id', subtaskId).select('id').single(),
        'updateSubtask',
      )
    },
    onSuccess: (_nothing, { taskId }) => cache.invalidateQueries({ queryKey: taskPageKeys.subtasks(taskId) }),
  })
}

export function useDeleteSubtask() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ subtaskId }: { subtaskId: string; taskId: string }) => {
      signedInUserId()
      await changedRows(
        backendClient.from('kb_task_subtasks').delete().eq('id', subtaskId).select('id'),
        'deleteSubtask',
      )
    },
    ...optimisticCallbacks<{ subtaskId: string; taskId: string }>(cache, (list, { subtaskId }) =>
      list.filter((s) => s.id !== subtaskId),
    ),
  })
}

/** Puts the task's subtasks in the given order, all of them in one backend call. */
export function useReorderSubtasks() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ taskId, subtaskIds }: { taskId: string; subtaskIds: string[] }) => {
      signedInUserId()
      const { error } = await backendClient.rpc('kb_reorder_subtasks', {
        p_task_id: taskId,
        p_subtask_ids: subtaskIds,
      })
      if (error) throw error
    },
    ...optimisticCallbacks<{ taskId: string; subtaskIds: string[] }>(cache, (list, { subtaskIds }) =>
      subtaskIds.flatMap((id, index) => {
        const subtask = list.find((s) => s.id === id)
        return subtask ? [{ ...subtask, order_index: index }] : []
      }),
    ),
  })
}
