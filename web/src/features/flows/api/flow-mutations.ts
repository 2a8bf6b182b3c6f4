import { useMutation, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { useWorkspaceStore } from '@/stores/workspace'
import { NO_WORKSPACE_SELECTED } from './flow-errors'
import type { Flow, OrderEntry } from './flow-types'
import { flowHeaderKey, kanbanKeys } from './kanban-keys'
import { useOptimisticReorder } from './optimistic-reorder'
import { signedInUserId } from '@/stores/signed-in-user'

export interface CreateFlowInput {
  name: string
  description: string | null
  icon: string
  /**
   * The new flow's id, chosen by the caller: a retry of the same creation passes the same id and
   * finds the flow the first try made instead of making a second one. A fresh one when left out.
   */
  id?: string
}

const UNIQUE_VIOLATION = '23505'

/** The flow's "General" channel with its creator in it; a failure here never undoes the flow. */
async function addGeneralChannel(flowId: string, userId: string): Promise<void> {
  try {
    const channel = await backendClient
      .from('kb_channels')
      .insert({
        name: 'General',
        description: 'General discussion for this flow',
        flow_id: flowId,
        is_private: false,
        created_by: userId,
      })
      .select('id')
      .single()
    if (channel.error) {
      console.warn('Failed to create default General channel:', channel.error)
      return
    }
    const membership = await backendClient
      .from('kb_channel_members')
      .insert({ channel_id: (channel.data as { id: string }).id, user_id: userId })
    if (membership.error) console.warn('Failed to add creator to General channel:', membership.error)
  } catch (error) {
    console.warn('Unexpected error creating default General channel:', error)
  }
}

export async function createFlow(input: CreateFlowInput): Promise<Flow> {
  const userId = signedInUserId()
  const workspaceId = useWorkspaceStore.getState().currentWorkspaceId
  if (!workspaceId) throw new Error(NO_WORKSPACE_SELECTED)
  const id = input.id ?? crypto.randomUUID()
  // The backend makes the creator the flow's owner in the same transaction as the flow.
  const inserted = await backendClient.from('kb_flows').insert({
    id,
    name: input.name,
    description: input.description,
    icon: input.icon,
    workspace_id: workspaceId,
  })
  const retried = inserted.error?.code === UNIQUE_VIOLATION
  if (inserted.error && !retried) throw inserted.error
  const membership = await backendClient
    .from('kb_flow_members')
    .upsert(
      { flow_id: id, user_id: userId, role: 'owner' },
      { onConflict: 'flow_id,user_id', ignoreDuplicates: true },
    )
  if (membership.error) throw membership.error
  if (!retried) await addGeneralChannel(id, userId)
  const { data, error } = await backendClient.from('kb_flows').select('*').eq('id', id).single()
  if (error) throw error
  return data
}

export function useCreateFlow() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: createFlow,
    onSuccess: () => {
      const workspaceId = useWorkspaceStore.getState().currentWorkspaceId
      void cache.invalidateQueries({ queryKey: kanbanKeys.flows(workspaceId) })
      void cache.invalidateQueries({ queryKey: kanbanKeys.myAssignedTasks(workspaceId) })
    },
  })
}

export type FlowUpdates = Partial<Pick<Flow, 'name' | 'description' | 'icon' | 'free'>>

export function useUpdateFlow() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ id, updates }: { id: string; updates: FlowUpdates }): Promise<Flow> => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_flows').update(updates).eq('id', id).select().single(),
        'updateFlow',
      )
    },
    onSuccess: (_flow, { id }) => {
      void cache.invalidateQueries({
        queryKey: kanbanKeys.flows(useWorkspaceStore.getState().currentWorkspaceId),
      })
      void cache.invalidateQueries({ queryKey: kanbanKeys.flow(id) })
      // The flow's header shows the name and icon too.
      void cache.invalidateQueries({ queryKey: flowHeaderKey(id) })
    },
  })
}

/** Writes a new order of the current workspace's flows in one transaction: all of it or none. */
export function useReorderFlows() {
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  return useOptimisticReorder<OrderEntry[]>({
    key: () => kanbanKeys.flows(workspaceId),
    entries: (entries) => entries,
    procedure: 'kb_reorder_flows',
  })
}
