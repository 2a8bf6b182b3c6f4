import { createContext, useContext } from 'react'

/**
 * The flow's pins as the flow channel list uses them: which channels the user pinned, and pinning
 * or unpinning one. Pins are the flows feature's; the page that shows the list composes them.
 */
export interface FlowChannelPins {
  usePinnedChannelIds: (flowId: string) => { data?: Set<string> }
  useTogglePin: () => {
    togglePin: (itemType: 'channel', itemId: string, flowId: string, isPinned: boolean) => Promise<void>
    isPending: boolean
  }
}

export const FlowChannelPinsContext = createContext<FlowChannelPins | null>(null)

export function useFlowChannelPins(): FlowChannelPins {
  const pins = useContext(FlowChannelPinsContext)
  if (!pins) throw new Error('useFlowChannelPins must be used within a FlowChannelPinsContext.')
  return pins
}
