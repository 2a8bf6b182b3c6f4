import type { Tables } from '@/lib/database.types'

/** A task or flow channel a user pinned: one row of kb_user_pinned_items. */
export type PinnedItem = Tables<'kb_user_pinned_items'>

export type PinnedItemType = PinnedItem['item_type']

export interface PinnedTask {
  id: string
  title: string
  column_id: string
}

export interface PinnedChannel {
  id: string
  name: string
  is_private: boolean
}

/** One flow of the sidebar's pins, each kind newest first. */
export interface PinnedFlowGroup {
  flowId: string
  flowName: string
  flowIcon: string | null
  tasks: (PinnedItem & { task: PinnedTask })[]
  channels: (PinnedItem & { channel: PinnedChannel })[]
}
