import { useQuery } from '@tanstack/react-query'
import { useEffect } from 'react'
import { toast } from 'sonner'
import { useTexts } from '@/lib/use-texts'
import { useWorkspaceStore } from '@/stores/workspace'
import { FlowAccessError } from './flow-errors'
import { kanbanQueries } from './flow-queries'
import type { PinnedItemType } from './pin-types'
import { pinQueries } from './pin-queries'
import { useUserId } from '@/stores/signed-in-user'

function useCurrentWorkspaceId(): string | null {
  return useWorkspaceStore((state) => state.currentWorkspaceId)
}

/** The current workspace's flows the user is a member of, in their sidebar order. */
export function useFlows() {
  return useQuery(kanbanQueries.flows(useUserId(), useCurrentWorkspaceId()))
}

export function useFlow(flowId: string | undefined) {
  return useQuery(kanbanQueries.flow(flowId, useCurrentWorkspaceId()))
}

/** What the flow layout shows of its flow. */
export function useFlowHeader(flowId: string | undefined) {
  return useQuery(kanbanQueries.header(flowId))
}

export function useFlowColumns(flowId: string | undefined) {
  return useQuery(kanbanQueries.columns(flowId))
}

export function useTask(taskId: string | undefined) {
  return useQuery(kanbanQueries.task(taskId))
}

export function useFlowTasks(flowId: string | undefined) {
  return useQuery(kanbanQueries.flowTasks(flowId))
}

export function useTaskAssignees(taskId: string | undefined) {
  return useQuery(kanbanQueries.taskAssignees(taskId))
}

export function useMyAssignedTasks() {
  return useQuery(kanbanQueries.myAssignedTasks(useUserId(), useCurrentWorkspaceId()))
}

export function useFlowMembers(flowId: string | undefined) {
  const query = useQuery(kanbanQueries.flowMembers(useUserId(), flowId))
  const refused = query.error instanceof FlowAccessError
  const { t } = useTexts()
  useEffect(() => {
    // One toast per flow however many views or retries report the refusal.
    if (refused)
      toast.error(t('errors.accessDenied'), {
        id: `flow-access-denied-${flowId}`,
        description: t('flows.notAMember'),
      })
  }, [refused, flowId, t])
  return query
}

/** The current workspace's pins grouped by flow; a failed read keeps the pins last shown. */
export function usePinnedItems() {
  return useQuery(pinQueries.byWorkspace(useUserId(), useCurrentWorkspaceId()))
}

export function useIsItemPinned(itemType: PinnedItemType, itemId: string | undefined) {
  return useQuery(pinQueries.isItemPinned(useUserId(), itemType, itemId))
}

export function usePinnedChannelIds(flowId: string | undefined) {
  return useQuery(pinQueries.pinnedChannelIds(useUserId(), flowId))
}
