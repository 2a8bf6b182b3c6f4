import { ChartAverageIcon, Clock01Icon, MoneyBag02Icon, Task01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import type { ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Skeleton } from '@/components/ui/skeleton'
import { formatMinutes, formatMoney, minutesToHours } from '@/features/time-tracking/time-formats'
import type { PeriodSummary } from './timesheet-summary'

interface SummaryCardProps {
  title: string
  icon: IconSvgElement
  value: ReactNode
  description: ReactNode
  testId: string
}

function SummaryCard({ title, icon, value, description, testId }: SummaryCardProps) {
  return (
    <Card data-testid={testId} className="gap-2">
      <CardHeader className="flex flex-row items-center justify-between">
        <CardTitle className="text-sm font-medium text-muted-foreground">{title}</CardTitle>
        <HugeiconsIcon icon={icon} className="size-6 text-muted-foreground" />
      </CardHeader>
      <CardContent className="flex flex-col gap-1">
        <div className="text-2xl font-bold" data-slot="value">
          {value}
        </div>
        <div className="text-xs text-muted-foreground">{description}</div>
      </CardContent>
    </Card>
  )
}

function LoadingCard() {
  return (
    <Card className="gap-2">
      <CardHeader>
        <Skeleton className="h-4 w-24" />
      </CardHeader>
      <CardContent className="flex flex-col gap-2">
        <Skeleton className="h-8 w-20" />
        <Skeleton className="h-3 w-32" />
      </CardContent>
    </Card>
  )
}

interface TimesheetSummaryCardsProps {
  summary: PeriodSummary | undefined
  isLoading: boolean
  /** The currency shown when nothing was earned. */
  currency: string
}

export function TimesheetSummaryCards({ summary, isLoading, currency }: TimesheetSummaryCardsProps) {
  const { t } = useTranslation()
  if (isLoading)
    return (
      <div className="grid grid-cols-2 gap-4 lg:grid-cols-4">
        {[0, 1, 2, 3].map((index) => (
          <LoadingCard key={index} />
        ))}
      </div>
    )
  const billableHours = minutesToHours(summary?.billableMinutes ?? 0)
  const earnings = summary?.earnings.length ? summary.earnings : [{ currency, amount: 0 }]
  const elsewhere = summary?.elsewhereMinutes ?? 0
  return (
    <div className="grid grid-cols-2 gap-4 lg:grid-cols-4">
      <SummaryCard
        testId="total-hours"
        title={t('timesheet.totalHours')}
        icon={Clock01Icon}
        value={formatMinutes(summary?.totalMinutes ?? 0)}
        description={t('timesheet.entriesCount', { count: summary?.entriesCount ?? 0 })}
      />
      <SummaryCard
        testId="average-daily"
        title={t('timesheet.averageDaily')}
        icon={ChartAverageIcon}
        value={formatMinutes(summary?.averageDailyMinutes ?? 0)}
        description={t('timesheet.daysWithEntries', { count: summary?.daysWithEntries ?? 0 })}
      />
      <SummaryCard
        testId="total-earnings"
        title={t('timesheet.totalEarnings')}
        icon={MoneyBag02Icon}
        value={
          <ul className="flex flex-col">
            {earnings.map((total) => (
              <li key={total.currency} dir="ltr" className="text-start">
                {formatMoney(total.amount, total.currency)}
              </li>
            ))}
          </ul>
        }
        description={
          <>
            <span>
              {billableHours > 0
                ? t('timesheet.billableHours', { hours: billableHours.toFixed(1) })
                : t('timesheet.noBillableHours')}
            </span>
            {elsewhere > 0 ? (
              <span className="block" data-testid="elsewhere">
                {t('timesheet.elsewhere', { duration: formatMinutes(elsewhere) })}
              </span>
            ) : null}
          </>
        }
      />
      <SummaryCard
        testId="tasks-worked"
        title={t('timesheet.tasksWorked')}
        icon={Task01Icon}
        value={summary?.uniqueTasksCount ?? 0}
        description={t('timesheet.uniqueTasks')}
      />
    </div>
  )
}
