import { PlayIcon, StopIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { MouseEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { cn } from '@/lib/utils'
import { useSwitchTimerStore } from './switch-timer-store'
import { formatElapsedCompact, formatMinutes } from './time-formats'
import { useActiveTimer, useTaskTimeTotal } from './time-tracking-hooks'
import { useStartTimer, useStopTimer } from './time-tracking-mutations'
import { useElapsed } from './useElapsed'

interface TaskTimerButtonProps {
  taskId: string
  flowId: string
}

/** Start, stop or switch the timer of a task, beside its tracked total and the running time. */
export function TaskTimerButton({ taskId, flowId }: TaskTimerButtonProps) {
  const { t } = useTranslation()
  const { data: running } = useActiveTimer()
  const { data: totalSeconds = 0 } = useTaskTimeTotal(taskId, flowId)
  const start = useStartTimer()
  const stop = useStopTimer()
  const runningHere = running?.task_id === taskId
  const otherRunning = Boolean(running) && !runningHere
  const elapsed = useElapsed(runningHere ? running?.start_time : null)
  const totalMinutes = Math.round(totalSeconds / 60)

  const handleClick = (event: MouseEvent) => {
    event.stopPropagation()
    if (runningHere && running) stop.mutate(running.id)
    else if (otherRunning) useSwitchTimerStore.getState().openSwitchConfirmDialog(taskId, flowId)
    else start.mutate({ taskId, flowId })
  }

  const label = runningHere ? t('timer.stopTimer') : t('timer.startTimer')
  return (
    <div className="flex items-center gap-1">
      {(totalMinutes > 0 || runningHere) && (
        <span data-testid="task-timer-time" dir="ltr" className="text-xs text-muted-foreground tabular-nums">
          {totalMinutes > 0 && formatMinutes(totalMinutes)}
          {runningHere && (
            <>
              {totalMinutes > 0 && ' • '}
              <span className="text-green-600 dark:text-green-400">{formatElapsedCompact(elapsed)}</span>
            </>
          )}
        </span>
      )}
      <Button
        variant="ghost"
        className={cn(
          'h-8 w-8 p-0',
          runningHere && 'bg-green-600 text-white hover:bg-green-700 hover:text-white',
        )}
        title={label}
        aria-label={label}
        disabled={start.isPending || stop.isPending}
        onClick={handleClick}
      >
        <HugeiconsIcon
          icon={runningHere ? StopIcon : PlayIcon}
          size={18}
          fill={runningHere ? 'currentColor' : 'none'}
        />
      </Button>
    </div>
  )
}
