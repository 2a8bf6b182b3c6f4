import { KanbanBoardView } from '@/features/flows/board/KanbanBoardView'
import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'
import { useActiveTimer } from '@/features/time-tracking/time-tracking-hooks'

const NO_GROUPS: [] = []

// The board's cards carry what time tracking offers; the frame puts it on them.
const SLOTS: TaskCardSlots = {
  TimerButton: TaskTimerButton,
  useRunningTaskId: function useRunningTaskId() {
    return useActiveTimer().data?.task_id ?? null
  },
  useTaskGroups: () => NO_GROUPS,
}

export function BoardPage({ highlightTaskId }: { highlightTaskId?: string }) {
  return (
    <TaskCardSlotsContext.Provider value={SLOTS}>
      <KanbanBoardView highlightTaskId={highlightTaskId} />
    </TaskCardSlotsContext.Provider>
  )
}
