import type { ReactNode } from 'react'
import {
  ChannelHeaderSlotsContext,
  type ChannelHeaderSlots,
} from '@/features/chat/components/channel-header-slots'
import { TaskChannelActions } from './task-details/TaskChannelActions'
import { WorkspacePresence } from './WorkspacePresence'

// A task channel's header offers its task's dialog, which the frame brings from the boards.
const CHANNEL_HEADER_SLOTS: ChannelHeaderSlots = { TaskActions: TaskChannelActions }

/** Around a workspace's pages: presence, and what the chat views draw from other features. */
export function WorkspacePageFrame({ children }: { children: ReactNode }) {
  return (
    <WorkspacePresence>
      <ChannelHeaderSlotsContext.Provider value={CHANNEL_HEADER_SLOTS}>
        {children}
      </ChannelHeaderSlotsContext.Provider>
    </WorkspacePresence>
  )
}
