import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { Button } from '@/components/ui/button'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Progress } from '@/components/ui/progress'
import { Skeleton } from '@/components/ui/skeleton'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { formatMinutes } from '@/features/time-tracking/time-formats'

interface GoalProgressCardProps {
  title: string
  icon: IconSvgElement
  totalMinutes: number
  /** Null or 0 is no goal. */
  goalMinutes: number | null
  description?: string
  isLoading: boolean
  /** While the goals load or one is being saved. */
  goalBusy: boolean
  onEditGoal: () => void
  children?: ReactNode
}

/** Tracked time of a period against its goal, if one is set. */
export function GoalProgressCard({
  title,
  icon,
  totalMinutes,
  goalMinutes,
  description,
  isLoading,
  goalBusy,
  onEditGoal,
  children,
}: GoalProgressCardProps) {
  const { t } = useTexts()
  const goal = goalMinutes || null
  const reached = goal !== null && totalMinutes >= goal
  const percent = goal ? Math.min(100, (totalMinutes / goal) * 100) : 0
  return (
    <Card data-testid="goal-card">
      <CardHeader className="flex flex-row items-center justify-between gap-2">
        <CardTitle className="text-sm font-medium text-muted-foreground">{title}</CardTitle>
        <div className="flex items-center gap-2">
          <Button
            variant="ghost"
            size="sm"
            className="h-6 bg-secondary/40 px-2 text-[10px] font-medium"
            disabled={goalBusy}
            onClick={onEditGoal}
          >
            {goal ? t('timeOverview.editGoal') : t('timeOverview.setGoal')}
          </Button>
          <HugeiconsIcon icon={icon} className="size-6 text-muted-foreground" />
        </div>
      </CardHeader>
      <CardContent className="flex flex-col gap-2">
        {isLoading ? (
          <>
            <Skeleton className="h-8 w-24" />
            <Skeleton className="h-2 w-full" />
          </>
        ) : (
          <>
            <div className="flex items-baseline gap-1">
              <span className="text-2xl font-bold tabular-nums" data-testid="goal-card-total">
                {formatMinutes(totalMinutes)}
              </span>
              {goal ? (
                <span
                  data-testid="goal-card-goal"
                  className={cn(
                    'text-sm',
                    reached ? 'text-green-600 dark:text-green-400' : 'text-muted-foreground',
                  )}
                >
                  / {formatMinutes(goal)}
                </span>
              ) : null}
            </div>
            {goal ? (
              <>
                <Progress value={totalMinutes} max={goal} className="h-2" />
                <p className="text-xs text-muted-foreground">
                  {t('timeOverview.ofGoal', { percent: percent.toFixed(0) })}
                  {reached ? t('timeOverview.goalReached') : null}
                </p>
              </>
            ) : null}
          </>
        )}
        {description ? <p className="text-xs text-muted-foreground">{description}</p> : null}
        {children}
      </CardContent>
    </Card>
  )
}
