import { useQueryClient } from '@tanstack/react-query'
import { useMemo } from 'react'
import { KanbanBoardView } from '@/features/flows/board/KanbanBoardView'
import { TaskCardSlotsContext, type TaskCardSlots } from '@/features/flows/board/card-slots'
import type { FlowTask } from '@/features/flows/api/flow-types'
import { kanbanKeys } from '@/features/flows/api/kanban-keys'
import {
  SharedTaskTimerButton,
  TaskTimersProvider,
  useTaskTimerRunning,
} from '@/features/time-tracking/TaskTimers'
import { useKanbanStore } from '@/stores/kanban'
import { useTaskDetailsDialog } from './task-details/useTaskDetailsDialog'

// The board's cards carry what time tracking offers and open the task dialog; the frame puts
// both on them. The cards share one read of the running timer and of the flow's totals.
export function BoardPage({ highlightTaskId }: { highlightTaskId?: string }) {
  const flowId = useKanbanStore((state) => state.currentFlowId)
  const cache = useQueryClient()
  const { openTask, dialog } = useTaskDetailsDialog()
  const slots = useMemo<TaskCardSlots>(
    () => ({
      TimerButton: SharedTaskTimerButton,
      useTimerRunsOn: useTaskTimerRunning,
      // Read from the board's list when clicked, so the page does not draw again with every change of it.
      openTask: (taskId) => {
        const task = cache
          .getQueryData<FlowTask[]>(kanbanKeys.flowTasks(flowId))
          ?.find((t) => t.id === taskId)
        if (task) openTask(task)
      },
    }),
    [cache, flowId, openTask],
  )
  // The same element while the dialog opens and closes: the board is not drawn again for it.
  const board = useMemo(() => <KanbanBoardView highlightTaskId={highlightTaskId} />, [highlightTaskId])
  return (
    <TaskTimersProvider flowId={flowId}>
      <TaskCardSlotsContext.Provider value={slots}>{board}</TaskCardSlotsContext.Provider>
      {dialog}
    </TaskTimersProvider>
  )
}
