import { queryOptions } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { pinKeys } from './pin-keys'
import type { PinnedChannel, PinnedFlowGroup, PinnedItemType, PinnedTask } from './pin-types'
import { buildPinnedGroups } from './pinned-groups'

// The rows a kind of pin names; a kind without pins is not read. A failed read is an error, never
// "no items": the sidebar keeps the pins it showed.
async function readTasks(ids: string[]): Promise<PinnedTask[]> {
  if (ids.length === 0) return []
  const { data, error } = await backendClient.from('kb_tasks').select('id, title, column_id').in('id', ids)
  if (error) throw error
  return data
}

async function readChannels(ids: string[]): Promise<PinnedChannel[]> {
  if (ids.length === 0) return []
  const { data, error } = await backendClient.from('kb_channels').select('id, name, is_private').in('id', ids)
  if (error) throw error
  return data
}

async function fetchPinnedItems(userId: string, workspaceId: string): Promise<PinnedFlowGroup[]> {
  const pins = await backendClient
    .from('kb_user_pinned_items')
    .select('*')
    .eq('user_id', userId)
    .order('pinned_at', { ascending: false })
  if (pins.error) throw pins.error
  const pinRows = pins.data
  if (pinRows.length === 0) return []
  const flows = await backendClient
    .from('kb_flows')
    .select('id, name, icon')
    .in('id', [...new Set(pinRows.map((pin) => pin.flow_id))])
    .eq('workspace_id', workspaceId)
  if (flows.error) throw flows.error
  const flowRows = flows.data
  const shown = new Set(flowRows.map((flow) => flow.id))
  const kept = pinRows.filter((pin) => shown.has(pin.flow_id))
  const idsOf = (type: PinnedItemType) =>
    kept.filter((pin) => pin.item_type === type).map((pin) => pin.item_id)
  const [tasks, channels] = await Promise.all([readTasks(idsOf('task')), readChannels(idsOf('channel'))])
  return buildPinnedGroups(kept, flowRows, tasks, channels)
}

async function fetchIsItemPinned(userId: string, itemType: PinnedItemType, itemId: string): Promise<boolean> {
  const { data, error } = await backendClient
    .from('kb_user_pinned_items')
    .select('id')
    .eq('user_id', userId)
    .eq('item_type', itemType)
    .eq('item_id', itemId)
    .maybeSingle()
  if (error) throw error
  return data !== null
}

async function fetchPinnedChannelIds(userId: string, flowId: string): Promise<Set<string>> {
  const { data, error } = await backendClient
    .from('kb_user_pinned_items')
    .select('item_id')
    .eq('user_id', userId)
    .eq('flow_id', flowId)
    .eq('item_type', 'channel')
  if (error) throw error
  return new Set((data ?? []).map((row: { item_id: string }) => row.item_id))
}

export const pinQueries = {
  byWorkspace: (userId: string | undefined, workspaceId: string | null) =>
    queryOptions({
      queryKey: pinKeys.byWorkspace(workspaceId),
      queryFn: () => fetchPinnedItems(userId ?? '', workspaceId ?? ''),
      enabled: !!userId && !!workspaceId,
    }),
  isItemPinned: (userId: string | undefined, itemType: PinnedItemType, itemId: string | undefined) =>
    queryOptions({
      queryKey: pinKeys.isItemPinned(itemType, itemId),
      queryFn: () => fetchIsItemPinned(userId ?? '', itemType, itemId ?? ''),
      enabled: !!userId && !!itemId,
    }),
  pinnedChannelIds: (userId: string | undefined, flowId: string | undefined) =>
    queryOptions({
      queryKey: pinKeys.pinnedChannels(flowId),
      queryFn: () => fetchPinnedChannelIds(userId ?? '', flowId ?? ''),
      enabled: !!userId && !!flowId,
    }),
}
