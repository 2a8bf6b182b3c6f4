import { ChartHistogramIcon } from '@hugeicons/core-free-icons'
import { useMemo } from 'react'
import type { ChartConfig } from '@/components/ui/chart'
import { useTexts } from '@/lib/use-texts'
import type { PeriodRange, PeriodType } from '@/features/time-tracking/periods'
import { StackedHoursChart } from '@/features/time-tracking/StackedHoursChart'
import { ChartCard } from './ChartCard'
import { buildTeamChartData, memberName, type TeamTimeSummary } from './team-time-summary'
import { getTeamChartColor } from './team-chart-colors'

interface HoursOverTimeChartProps {
  summary: TeamTimeSummary | undefined
  range: PeriodRange
  viewMode: PeriodType
  isLoading: boolean
}

/** Hours per day of a week or per week of a month, stacked by member. */
export function HoursOverTimeChart({ summary, range, viewMode, isLoading }: HoursOverTimeChartProps) {
  const { t } = useTexts()
  const granularity = viewMode === 'weekly' ? 'daily' : 'weekly'
  const { chartData, memberIds } = useMemo(
    () => (summary ? buildTeamChartData(summary, range, granularity) : { chartData: [], memberIds: [] }),
    [summary, range, granularity],
  )
  const config: ChartConfig = useMemo(() => {
    const names = new Map(summary?.members.map((m) => [m.user_id, memberName(m)]))
    return Object.fromEntries(
      memberIds.map((id, index) => [
        id,
        { label: names.get(id) ?? 'Unknown', color: getTeamChartColor(index) },
      ]),
    )
  }, [summary, memberIds])
  return (
    <ChartCard
      title={t('teamTimesheets.hoursOverTime')}
      icon={ChartHistogramIcon}
      isLoading={isLoading}
      isEmpty={memberIds.length === 0}
      testId="hours-over-time"
    >
      <StackedHoursChart data={chartData} config={config} seriesIds={memberIds} granularity={granularity} />
    </ChartCard>
  )
}
