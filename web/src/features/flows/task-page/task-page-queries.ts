import { queryOptions, useQuery, useQueryClient } from '@tanstack/react-query'
import { useCallback } from 'react'
import { taskPageKeys } from '@/entities/task/task-page-keys'
import type { Profile } from '@/entities/profile/profile'
import { backendClient } from '@/lib/backend-client'
import { TASK_ID_REQUIRED } from '@/features/flows/api/flow-errors'
import type { Task } from '@/features/flows/api/flow-types'

/** The task as its page reads it: with its column and flow, and its assignees' profiles. */
export interface TaskPageTask extends Task {
  kb_columns: {
    id: string
    name: string
    flow_id: string
    kb_flows: { id: string; name: string; icon: string | null; workspace_id: string } | null
  }
  kb_task_assignees: { id: string; user_id: string; kb_profiles: Profile | null }[]
}

const TASK_PAGE_SELECT =
  '*, kb_columns!inner(id, name, flow_id, kb_flows(id, name, icon, workspace_id)), kb_task_assignees(id, user_id, kb_profiles(*))'

async function fetchTaskPageTask(taskId: string): Promise<TaskPageTask> {
  if (!taskId) throw new Error(TASK_ID_REQUIRED)
  const { data, error } = await backendClient
    .from('kb_tasks')
    .select(TASK_PAGE_SELECT)
    .eq('id', taskId)
    .single()
  if (error) throw error
  return data as unknown as TaskPageTask
}

export const taskPageTaskOptions = (taskId: string | undefined) =>
  queryOptions({
    queryKey: taskPageKeys.taskDetails(taskId),
    queryFn: () => fetchTaskPageTask(taskId ?? ''),
    // A task that is gone or hidden stays so: the page says so at once.
    retry: false,
  })

export function useTaskPageTask(taskId: string | undefined) {
  return useQuery(taskPageTaskOptions(taskId))
}

/** Reads the page's task again after one of its writes, so the page shows what was stored. */
export function useRefreshTaskPageTask(taskId: string) {
  const cache = useQueryClient()
  return useCallback(
    () => cache.invalidateQueries({ queryKey: taskPageKeys.taskDetails(taskId) }),
    [cache, taskId],
  )
}
