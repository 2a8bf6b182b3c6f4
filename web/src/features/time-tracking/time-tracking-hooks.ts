import { useQuery } from '@tanstack/react-query'
import { activeTimerOptions, flowTaskTimeTotalsOptions } from './time-tracking-queries'
import { useUserId } from '@/stores/signed-in-user'

export function useActiveTimer() {
  const userId = useUserId()
  return useQuery(activeTimerOptions(userId))
}

/** A task's tracked seconds, taken from its flow's totals so that a board asks once for all cards. */
export function useTaskTimeTotal(taskId: string | null | undefined, flowId: string | null | undefined) {
  return useQuery({
    ...flowTaskTimeTotalsOptions(flowId),
    enabled: Boolean(taskId && flowId),
    select: (totals) => (taskId ? (totals[taskId] ?? 0) : 0),
  })
}
