import { useQuery } from '@tanstack/react-query'
import { createContext, useContext, useLayoutEffect, useMemo, useState, type ReactNode } from 'react'
import { createStore, useStore, type StoreApi } from 'zustand'
import { useShallow } from 'zustand/react/shallow'
import { TimerButtonView } from './TaskTimerButton'
import type { RunningTimeEntry } from './time-entry-types'
import { useActiveTimer } from './time-tracking-hooks'
import { useStartTimer, useStopTimer, type StartTimerInput } from './time-tracking-mutations'
import { flowTaskTimeTotalsOptions } from './time-tracking-queries'

/** What the timer buttons of a board share: one read of each, one start and one stop. */
interface SharedTimers {
  running: RunningTimeEntry | null
  totals: Record<string, number> | undefined
  /** The tasks whose start or stop is on its way: only their buttons wait. */
  pendingTaskIds: readonly string[]
  start: (input: StartTimerInput) => void
  stop: (entryId: string) => void
}

const SharedTimersContext = createContext<StoreApi<SharedTimers> | null>(null)

function useSharedTimers<T>(select: (timers: SharedTimers) => T): T {
  const store = useContext(SharedTimersContext)
  if (!store) throw new Error('A shared task timer must be used within TaskTimersProvider')
  return useStore(store, select)
}

/**
 * The timers of a flow's tasks, read once for every card of a board: each card's button then
 * follows only its own task, and draws again only when that task's timer or total changes.
 */
export function TaskTimersProvider({ flowId, children }: { flowId: string | null; children: ReactNode }) {
  const { data: running = null } = useActiveTimer()
  const { data: totals } = useQuery(flowTaskTimeTotalsOptions(flowId))
  const { mutate: start, isPending: starting, variables: starts } = useStartTimer()
  const { mutate: stop, isPending: stopping, variables: stoppedId } = useStopTimer()
  const startingTaskId = starting ? starts?.taskId : undefined
  // A stop is of the running entry, so its task is the running one's.
  const stoppingTaskId = stopping && running?.id === stoppedId ? running.task_id : undefined
  const pendingTaskIds = useMemo(
    () => [startingTaskId, stoppingTaskId].filter((id): id is string => id !== undefined),
    [startingTaskId, stoppingTaskId],
  )
  const [store] = useState(() =>
    createStore<SharedTimers>(() => ({ running, totals, pendingTaskIds, start, stop })),
  )
  useLayoutEffect(() => {
    store.setState({ running, totals, pendingTaskIds, start, stop })
  }, [store, running, totals, pendingTaskIds, start, stop])
  return <SharedTimersContext.Provider value={store}>{children}</SharedTimersContext.Provider>
}

/** Whether the user's running timer is on this task. */
export function useTaskTimerRunning(taskId: string): boolean {
  return useSharedTimers((timers) => timers.running?.task_id === taskId)
}

/** The timer button of a task on a board, drawn from the board's shared timers. */
export function SharedTaskTimerButton({ taskId, flowId }: { taskId: string; flowId: string }) {
  const { runningHere, otherRunning, totalSeconds, pending, start, stop } = useSharedTimers(
    useShallow((timers) => ({
      runningHere: timers.running?.task_id === taskId ? timers.running : null,
      otherRunning: !!timers.running && timers.running.task_id !== taskId,
      totalSeconds: timers.totals?.[taskId] ?? 0,
      pending: timers.pendingTaskIds.includes(taskId),
      start: timers.start,
      stop: timers.stop,
    })),
  )
  return (
    <TimerButtonView
      taskId={taskId}
      flowId={flowId}
      runningHere={runningHere}
      otherRunning={otherRunning}
      totalSeconds={totalSeconds}
      pending={pending}
      start={start}
      stop={stop}
    />
  )
}
