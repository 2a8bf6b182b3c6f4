import { useNavigate } from '@tanstack/react-router'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useKanbanStore } from '@/stores/kanban'
import type { MyTask } from '@/features/flows/api/flow-types'
import { useTaskCardSlots } from '@/features/flows/board/card-slots'
import { TaskCardSummary } from '@/features/flows/board/TaskCardSummary'

interface MyTaskCardProps {
  task: MyTask
  flowId: string
  workspaceSlug: string
}

/** One of the user's tasks on the home page; a double click opens it highlighted on its board. */
export function MyTaskCard({ task, flowId, workspaceSlug }: MyTaskCardProps) {
  const { language } = useTexts()
  const navigate = useNavigate()
  const setCurrentFlowId = useKanbanStore((state) => state.setCurrentFlowId)
  const slots = useTaskCardSlots()
  const timerRunsHere = slots.useTimerRunsOn(task.id)
  const Timer = slots.TimerButton
  const due = task.due_date
    ? new Intl.DateTimeFormat(language, { dateStyle: 'short' }).format(new Date(task.due_date))
    : null

  const open = () => {
    setCurrentFlowId(flowId)
    void navigate({
      to: '/$workspaceSlug/flow/$flowId/kanban',
      params: { workspaceSlug, flowId },
      search: { highlightTask: task.id },
    })
  }

  return (
    <div
      data-slot="my-task-card"
      className={cn(
        'flex cursor-pointer flex-col gap-2 rounded-md border bg-card p-3 text-card-foreground shadow-xs hover:bg-accent/40',
        timerRunsHere && 'animate-border-pulse border-2',
      )}
      onDoubleClick={open}
    >
      <TaskCardSummary task={task} due={due} titleClassName="truncate" dueClassName="tabular-nums" />
      {Timer ? (
        <div className="self-end" onDoubleClick={(event) => event.stopPropagation()}>
          <Timer taskId={task.id} flowId={flowId} />
        </div>
      ) : null}
    </div>
  )
}
