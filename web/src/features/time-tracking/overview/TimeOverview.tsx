import { Calendar01Icon, Calendar03Icon, Clock01Icon } from '@hugeicons/core-free-icons'
import { useQuery } from '@tanstack/react-query'
import { useState } from 'react'
import { useTexts } from '@/lib/use-texts'
import { useUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'
import { LoadFailure } from '@/features/time-tracking/team/LoadFailure'
import { GOAL_COLUMNS, type GoalPeriod } from './goal-limits'
import { GoalDialog } from './GoalDialog'
import { GoalProgressCard } from './GoalProgressCard'
import { homepageTimeStatsOptions, timeObjectiveOptions } from './homepage-time-queries'
import { NO_TIME } from './homepage-time-stats'
import { TodayTopTasks } from './TodayTopTasks'
import { useUpsertTimeObjective } from './time-objective-mutations'

const DIALOG_TITLES = {
  daily: 'timeOverview.dailyGoal',
  weekly: 'timeOverview.weeklyGoal',
  monthly: 'timeOverview.monthlyGoal',
} as const

/** The home page's row of today's, this week's and this month's tracked time against the user's goals. */
export function TimeOverview() {
  const { t, language } = useTexts()
  const userId = useUserId()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const stats = useQuery(homepageTimeStatsOptions(userId, workspaceId))
  const objective = useQuery(timeObjectiveOptions(userId, workspaceId))
  const upsert = useUpsertTimeObjective()
  const [editing, setEditing] = useState<GoalPeriod | null>(null)
  const [lastPeriod, setLastPeriod] = useState<GoalPeriod>('daily')

  if (stats.isError)
    return (
      <div className="mb-8 px-8">
        <LoadFailure
          message={t('timeOverview.loadFailed')}
          retryLabel={t('timeOverview.retry')}
          onRetry={() => void stats.refetch()}
        />
      </div>
    )

  const data = stats.data ?? NO_TIME
  const goalOf = (period: GoalPeriod) => objective.data?.[GOAL_COLUMNS[period]] ?? null
  const goalBusy = objective.isLoading || upsert.isPending
  const open = (period: GoalPeriod) => {
    setLastPeriod(period)
    setEditing(period)
  }
  const month = new Intl.DateTimeFormat(language, { month: 'long', year: 'numeric' }).format(new Date())
  const cards = [
    {
      period: 'daily' as const,
      title: t('timeOverview.today'),
      icon: Clock01Icon,
      minutes: data.today.totalMinutes,
    },
    {
      period: 'weekly' as const,
      title: t('timeOverview.thisWeek'),
      icon: Calendar03Icon,
      minutes: data.week.totalMinutes,
      description: t('timeOverview.mondayToSunday'),
    },
    {
      period: 'monthly' as const,
      title: t('timeOverview.thisMonth'),
      icon: Calendar01Icon,
      minutes: data.month.totalMinutes,
      description: month,
    },
  ]
  return (
    <div className="mb-8 grid gap-4 px-8 sm:grid-cols-2 lg:grid-cols-3" data-testid="time-overview">
      {cards.map((card) => (
        <GoalProgressCard
          key={card.period}
          title={card.title}
          icon={card.icon}
          totalMinutes={card.minutes}
          goalMinutes={goalOf(card.period)}
          description={card.description}
          isLoading={stats.isPending}
          goalBusy={goalBusy}
          onEditGoal={() => open(card.period)}
        >
          {card.period === 'daily' && stats.data ? <TodayTopTasks tasks={stats.data.today.topTasks} /> : null}
        </GoalProgressCard>
      ))}
      <GoalDialog
        open={editing !== null}
        onOpenChange={(next) => {
          if (!next) setEditing(null)
        }}
        title={t(DIALOG_TITLES[lastPeriod])}
        period={lastPeriod}
        currentGoalMinutes={goalOf(lastPeriod)}
        onSave={(minutes) => upsert.mutateAsync({ [GOAL_COLUMNS[lastPeriod]]: minutes })}
        isLoading={upsert.isPending}
      />
    </div>
  )
}
