import { useQuery } from '@tanstack/react-query'
import { KanbanBoardView } from '@/features/flows/board/KanbanBoardView'
import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import { TaskTimerButton } from '@/features/time-tracking/TaskTimerButton'
import { activeTimerOptions } from '@/features/time-tracking/time-tracking-queries'
import { useAuthStore } from '@/stores/auth-store'

// The board's cards carry what time tracking offers; the frame puts it on them.
const SLOTS: TaskCardSlots = {
  TimerButton: TaskTimerButton,
  useTimerRunsOn: function useTimerRunsOn(taskId: string) {
    const userId = useAuthStore((state) => state.user?.id)
    return (
      useQuery({ ...activeTimerOptions(userId), select: (entry) => entry?.task_id === taskId }).data ?? false
    )
  },
}

export function BoardPage({ highlightTaskId }: { highlightTaskId?: string }) {
  return (
    <TaskCardSlotsContext.Provider value={SLOTS}>
      <KanbanBoardView highlightTaskId={highlightTaskId} />
    </TaskCardSlotsContext.Provider>
  )
}
