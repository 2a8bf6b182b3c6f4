import { Badge } from '@/components/ui/badge'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import type { Task } from '@/features/flows/api/flow-types'
import { getPriorityBadgeVariant, getPriorityLevel } from './priority'

interface TaskCardSummaryProps {
  task: Pick<Task, 'title' | 'description' | 'priority'>
  /** The due date as the card shows it, or none. */
  due: string | null
  /** The board lets a title run over three lines; the home keeps each card to one. */
  titleClassName: string
  dueClassName?: string
}

/** What every task card shows first: the title with its priority, then the description and due date. */
export function TaskCardSummary({ task, due, titleClassName, dueClassName }: TaskCardSummaryProps) {
  const { t } = useTexts()
  const level = getPriorityLevel(task.priority)
  return (
    <>
      <div className="flex items-start justify-between gap-2">
        <p dir="auto" className={cn('text-sm font-medium', titleClassName)}>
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
          {due ? <span className={cn('shrink-0', dueClassName)}>{due}</span> : null}
        </div>
      ) : null}
    </>
  )
}
