import { useMutation, useQueryClient } from '@tanstack/react-query'
import { useCallback } from 'react'
import { backendClient } from '@/lib/backend-client'

import { changedRow, changedRows } from '@/lib/row-writes'
import { useWorkspaceStore } from '@/stores/workspace'
import { pinKeys } from './pin-keys'
import type { PinnedItem, PinnedItemType } from './pin-types'
import { signedInUserId } from '@/stores/signed-in-user'

export interface PinInput {
  itemType: PinnedItemType
  itemId: string
  flowId: string
}

export function usePinItem() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ itemType, itemId, flowId }: PinInput): Promise<PinnedItem> => {
      const userId = signedInUserId()
      return changedRow(
        backendClient
          .from('kb_user_pinned_items')
          .insert({ user_id: userId, item_type: itemType, item_id: itemId, flow_id: flowId })
          .select()
          .single(),
        'pin',
      )
    },
    onSuccess: (_pin, { itemType, itemId, flowId }) => {
      void cache.invalidateQueries({
        queryKey: pinKeys.byWorkspace(useWorkspaceStore.getState().currentWorkspaceId),
      })
      void cache.invalidateQueries({ queryKey: pinKeys.isItemPinned(itemType, itemId) })
      void cache.invalidateQueries({ queryKey: pinKeys.byFlow(flowId) })
    },
  })
}

export function useUnpinItem() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ itemType, itemId }: Omit<PinInput, 'flowId'> & { flowId?: string }) => {
      const userId = signedInUserId()
      await changedRows(
        backendClient
          .from('kb_user_pinned_items')
          .delete()
          .eq('user_id', userId)
          .eq('item_type', itemType)
          .eq('item_id', itemId)
          .select('id'),
        'unpin',
      )
    },
    onSuccess: (_data, { itemType, itemId, flowId }) => {
      void cache.invalidateQueries({
        queryKey: pinKeys.byWorkspace(useWorkspaceStore.getState().currentWorkspaceId),
      })
      void cache.invalidateQueries({ queryKey: pinKeys.isItemPinned(itemType, itemId) })
      if (flowId) void cache.invalidateQueries({ queryKey: pinKeys.byFlow(flowId) })
    },
  })
}

/** Pins or unpins as the item's shown state says; a failure reaches the caller. */
export function useTogglePin() {
  const pin = usePinItem()
  const unpin = useUnpinItem()
  const { mutateAsync: pinAsync } = pin
  const { mutateAsync: unpinAsync } = unpin
  const togglePin = useCallback(
    async (itemType: PinnedItemType, itemId: string, flowId: string, isPinned: boolean): Promise<void> => {
      if (isPinned) await unpinAsync({ itemType, itemId, flowId })
      else await pinAsync({ itemType, itemId, flowId })
    },
    [pinAsync, unpinAsync],
  )
  return { togglePin, isPending: pin.isPending || unpin.isPending }
}
