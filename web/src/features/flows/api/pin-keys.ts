import type { PinnedItemType } from './pin-types'

/** Every cache key of pinned items. */
export const pinKeys = {
  root: ['pins'] as const,
  byWorkspace: (workspaceId: string | null | undefined) => ['pins', 'workspace', workspaceId ?? ''] as const,
  byFlow: (flowId: string | null | undefined) => ['pins', 'flow', flowId ?? ''] as const,
  pinnedChannels: (flowId: string | null | undefined) => ['pins', 'flow', flowId ?? '', 'channels'] as const,
  isItemPinned: (itemType: PinnedItemType, itemId: string | null | undefined) =>
    ['pins', 'check', itemType, itemId ?? ''] as const,
}
