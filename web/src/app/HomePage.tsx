import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import { MyTasksHome } from '@/features/flows/my-tasks/MyTasksHome'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'
import { TimeOverview } from '@/features/time-tracking/overview/TimeOverview'
import { useTimerRunningOn } from '@/features/time-tracking/time-tracking-hooks'

// The home's cards carry time tracking's button and pulse, as the board's do.
const SLOTS: TaskCardSlots = {
  TimerButton: TaskTimerButton,
  useTimerRunsOn: useTimerRunningOn,
}

export function HomePage({ workspaceSlug }: { workspaceSlug: string }) {
  return (
    <TaskCardSlotsContext.Provider value={SLOTS}>
      <MyTasksHome workspaceSlug={workspaceSlug} timeOverview={<TimeOverview />} />
    </TaskCardSlotsContext.Provider>
  )
}
