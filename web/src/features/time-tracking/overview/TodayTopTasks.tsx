import { useTexts } from '@/lib/use-texts'
import { formatMinutes } from '@/features/time-tracking/time-formats'
import type { TopTask } from './homepage-time-stats'

export function TodayTopTasks({ tasks }: { tasks: TopTask[] }) {
  const { t } = useTexts()
  if (tasks.length === 0)
    return <p className="text-xs text-muted-foreground">{t('timeOverview.noTimeToday')}</p>
  return (
    <div className="flex flex-col gap-1 border-t pt-2">
      <p className="text-xs font-medium text-muted-foreground">{t('timeOverview.topTasks')}</p>
      {tasks.map((task) => (
        <div key={task.taskId} className="flex items-center justify-between gap-2 text-xs">
          <span
            className="max-w-[180px] truncate"
            title={task.taskTitle ?? t('timesheet.unknownTask')}
            dir="auto"
          >
            {task.taskTitle ?? t('timesheet.unknownTask')}
          </span>
          <span className="tabular-nums">{formatMinutes(task.totalMinutes)}</span>
        </div>
      ))}
    </div>
  )
}
