import { useNavigate } from '@tanstack/react-router'
import { Badge } from '@/components/ui/badge'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useKanbanStore } from '@/stores/kanban'
import type { MyTask } from '@/features/flows/api/flow-types'
import { useTaskCardSlots } from '@/features/flows/board/card-slots'
import { getPriorityBadgeVariant, getPriorityLevel } from '@/features/flows/board/priority'

interface MyTaskCardProps {
  task: MyTask
  flowId: string
  workspaceSlug: string
}

/** One of the user's tasks on the home page; a double click opens it highlighted on its board. */
export function MyTaskCard({ task, flowId, workspaceSlug }: MyTaskCardProps) {
  const { t, language } = useTexts()
  const navigate = useNavigate()
  const setCurrentFlowId = useKanbanStore((state) => state.setCurrentFlowId)
  const slots = useTaskCardSlots()
  const timerRunsHere = slots.useTimerRunsOn(task.id)
  const Timer = slots.TimerButton
  const level = getPriorityLevel(task.priority)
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
      <div className="flex items-start justify-between gap-2">
        <p dir="auto" className="truncate text-sm font-medium">
          {task.title}
        </p>
        {level !== 'none' ? (
          <Badge variant={getPriorityBadgeVariant(task.priority)} className="shrink-0">
            {t(`kanban.priority.${level}`)}
          </Badge>
        ) : null}
      </div>
      {task.description || due ? (
        <div className="flex items-center justify-between gap-2 text-xs text-muted-foreground">
          <span dir="auto" className="truncate">
            {task.description}
          </span>
          {due ? <span className="shrink-0 tabular-nums">{due}</span> : null}
        </div>
      ) : null}
      {Timer ? (
        <div className="self-end" onDoubleClick={(event) => event.stopPropagation()}>
          <Timer taskId={task.id} flowId={flowId} />
        </div>
      ) : null}
    </div>
  )
}
