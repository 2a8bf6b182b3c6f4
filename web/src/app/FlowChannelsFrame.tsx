import { usePinnedChannelIds } from '@/features/flows/api/flow-hooks'
import { useTogglePin } from '@/features/flows/api/pin-mutations'
import { FlowChannelPinsContext, type FlowChannelPins } from '@/features/chat/pages/flow-channel-pins'
import { FlowChannelsPage } from '@/features/chat/pages/FlowChannelsPage'

// The flow's channel list pins channels through the flows feature's pins.
const PINS: FlowChannelPins = { usePinnedChannelIds, useTogglePin }

export function FlowChannelsFrame() {
  return (
    <FlowChannelPinsContext.Provider value={PINS}>
      <FlowChannelsPage />
    </FlowChannelPinsContext.Provider>
  )
}
