import { KanbanBoardView } from '@/features/flows/board/KanbanBoardView'
import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import {
  SharedTaskTimerButton,
  TaskTimersProvider,
  useTaskTimerRunning,
} from '@/features/time-tracking/TaskTimers'
import { useKanbanStore } from '@/stores/kanban'

// The board's cards carry what time tracking offers; the frame puts it on them. The cards share one
// read of the running timer and of the flow's totals.
const SLOTS: TaskCardSlots = {
  TimerButton: SharedTaskTimerButton,
  useTimerRunsOn: useTaskTimerRunning,
}

export function BoardPage({ highlightTaskId }: { highlightTaskId?: string }) {
  const flowId = useKanbanStore((state) => state.currentFlowId)
  return (
    <TaskTimersProvider flowId={flowId}>
      <TaskCardSlotsContext.Provider value={SLOTS}>
        <KanbanBoardView highlightTaskId={highlightTaskId} />
      </TaskCardSlotsContext.Provider>
    </TaskTimersProvider>
  )
}
