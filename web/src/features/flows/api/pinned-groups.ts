import type { Flow } from './flow-types'
import type { PinnedChannel, PinnedFlowGroup, PinnedItem, PinnedTask } from './pin-types'

/**
 * The sidebar's pins: one group per flow in the flows' order, each pin in pin order under its kind.
 * Pins of flows not listed, or whose task or channel was not found, are left out, and so are the
 * groups left without pins.
 */
export function buildPinnedGroups(
  pins: PinnedItem[],
  flows: Pick<Flow, 'id' | 'name' | 'icon'>[],
  tasks: PinnedTask[],
  channels: PinnedChannel[],
): PinnedFlowGroup[] {
  const taskById = new Map(tasks.map((task) => [task.id, task]))
  const channelById = new Map(channels.map((channel) => [channel.id, channel]))
  const groups = new Map<string, PinnedFlowGroup>(
    flows.map((flow) => [
      flow.id,
      { flowId: flow.id, flowName: flow.name, flowIcon: flow.icon, tasks: [], channels: [] },
    ]),
  )
  for (const pin of pins) {
    const group = groups.get(pin.flow_id)
    if (!group) continue
    if (pin.item_type === 'task') {
      const task = taskById.get(pin.item_id)
      if (task) group.tasks.push({ ...pin, task })
    } else {
      const channel = channelById.get(pin.item_id)
      if (channel) group.channels.push({ ...pin, channel })
    }
  }
  return [...groups.values()].filter((group) => group.tasks.length > 0 || group.channels.length > 0)
}
