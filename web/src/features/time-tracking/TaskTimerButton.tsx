import { PlayIcon, StopIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { MouseEvent } from 'react'
import { Button } from '@/components/ui/button'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { useSwitchTimerStore } from './switch-timer-store'
import type { RunningTimeEntry } from './time-entry-types'
import { formatElapsedCompact, trackedTimeText } from './time-formats'
import { useActiveTimer, useTaskTimeTotal } from './time-tracking-hooks'
import { useStartTimer, useStopTimer, type StartTimerInput } from './time-tracking-mutations'
import { useElapsed } from './useElapsed'

interface TaskTimerButtonProps {
  taskId: string
  flowId: string
}

/** Start, stop or switch the timer of a task, beside its tracked total and the running time. */
export function TaskTimerButton({ taskId, flowId }: TaskTimerButtonProps) {
  const { data: running } = useActiveTimer()
  const { data: totalSeconds = 0 } = useTaskTimeTotal(taskId, flowId)
  const start = useStartTimer()
  const stop = useStopTimer()
  return (
    <TimerButtonView
      taskId={taskId}
      flowId={flowId}
      runningHere={running?.task_id === taskId ? running : null}
      otherRunning={!!running && running.task_id !== taskId}
      totalSeconds={totalSeconds}
      pending={start.isPending || stop.isPending}
      start={start.mutate}
      stop={stop.mutate}
    />
  )
}

interface TimerButtonViewProps extends TaskTimerButtonProps {
  /** The user's running entry when it is on this task. */
  runningHere: Pick<RunningTimeEntry, 'id' | 'start_time'> | null
  /** Whether the user's timer runs on another task: the button then offers to switch. */
  otherRunning: boolean
  totalSeconds: number
  pending: boolean
  start: (input: StartTimerInput) => void
  stop: (entryId: string) => void
}

/** The button and its times, for a timer read here or shared by the buttons of a board. */
export function TimerButtonView({
  taskId,
  flowId,
  runningHere,
  otherRunning,
  totalSeconds,
  pending,
  start,
  stop,
}: TimerButtonViewProps) {
  const { t } = useTexts()
  const elapsed = useElapsed(runningHere?.start_time)
  const totalMinutes = Math.round(totalSeconds / 60)

  const handleClick = (event: MouseEvent) => {
    event.stopPropagation()
    if (runningHere) stop(runningHere.id)
    else if (otherRunning) useSwitchTimerStore.getState().openSwitchConfirmDialog(taskId, flowId)
    else start({ taskId, flowId })
  }

  const label = runningHere ? t('timer.stopTimer') : t('timer.startTimer')
  return (
    <div className="flex items-center gap-1">
      {(totalMinutes > 0 || runningHere) && (
        <span data-testid="task-timer-time" dir="ltr" className="text-xs text-muted-foreground tabular-nums">
          {totalMinutes > 0 && trackedTimeText(totalMinutes, t)}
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
        disabled={pending}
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
