import { useMutation, useQueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import type { FlowMember, FlowRole } from './flow-types'
import { kanbanKeys } from './kanban-keys'
import { signedInUserId } from '@/stores/signed-in-user'

export function useAddFlowMember() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: { flowId: string; userId: string; role: FlowRole }): Promise<FlowMember> => {
      signedInUserId()
      const added = await changedRow(
        backendClient
          .from('kb_flow_members')
          .insert({ flow_id: input.flowId, user_id: input.userId, role: input.role })
          .select('*, kb_profiles(*)')
          .single(),
        'addFlowMember',
      )
      return added as FlowMember
    },
    onSuccess: (_member, { flowId }) =>
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowMembers(flowId) }),
  })
}

export function useRemoveFlowMember() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ memberId }: { memberId: string; flowId: string }) => {
      signedInUserId()
      await changedRows(
        backendClient.from('kb_flow_members').delete().eq('id', memberId).select('id'),
        'removeMember',
      )
    },
    onSuccess: (_data, { flowId }) =>
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowMembers(flowId) }),
  })
}

export function useUpdateFlowMemberRole() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: { memberId: string; flowId: string; role: FlowRole }): Promise<FlowMember> => {
      signedInUserId()
      const changed = await changedRow(
        backendClient
          .from('kb_flow_members')
          .update({ role: input.role })
          .eq('id', input.memberId)
          .select('*, kb_profiles(*)')
          .single(),
        'changeFlowMemberRole',
      )
      return changed as FlowMember
    },
    onSuccess: (_member, { flowId }) =>
      void cache.invalidateQueries({ queryKey: kanbanKeys.flowMembers(flowId) }),
  })
}
