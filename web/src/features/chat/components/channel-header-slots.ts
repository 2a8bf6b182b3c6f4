import { createContext, useContext, type ComponentType } from 'react'

/**
 * What another feature puts in a task channel's header: the task's own actions (opening its
 * dialog, finding it on the board). Chat knows nothing of tasks; the app frame composes them.
 */
export interface ChannelHeaderSlots {
  TaskActions?: ComponentType<{ taskId: string }>
}

export const ChannelHeaderSlotsContext = createContext<ChannelHeaderSlots>({})

export function useChannelHeaderSlots(): ChannelHeaderSlots {
  return useContext(ChannelHeaderSlotsContext)
}
