import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import { MyTasksHome } from '@/features/flows/my-tasks/MyTasksHome'
import {
  SharedTaskTimerButton,
  TaskTimersProvider,
  useTaskTimerRunning,
} from '@/features/time-tracking/TaskTimers'
import { TimeOverview } from '@/features/time-tracking/overview/TimeOverview'

// The home's cards carry time tracking's button and pulse, as the board's do; the cards of a flow
// share one read of the running timer and of the flow's totals.
const SLOTS: TaskCardSlots = {
  TimerButton: SharedTaskTimerButton,
  useTimerRunsOn: useTaskTimerRunning,
}

export function HomePage({ workspaceSlug }: { workspaceSlug: string }) {
  return (
    <TaskCardSlotsContext.Provider value={SLOTS}>
      <MyTasksHome
        workspaceSlug={workspaceSlug}
        timeOverview={<TimeOverview />}
        FlowScope={TaskTimersProvider}
      />
    </TaskCardSlotsContext.Provider>
  )
}
