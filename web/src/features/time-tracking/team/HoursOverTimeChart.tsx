import { ChartHistogramIcon } from '@hugeicons/core-free-icons'
import { useMemo } from 'react'
import {
  Bar,
  BarChart,
  CartesianGrid,
  ChartContainer,
  ChartLegend,
  ChartLegendContent,
  ChartTooltip,
  ChartTooltipContent,
  XAxis,
  YAxis,
  type ChartConfig,
} from '@/components/ui/chart'
import { useTexts } from '@/lib/use-texts'
import type { PeriodRange, PeriodType } from '@/features/time-tracking/periods'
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
      {/* Charts read left to right in every language: their axes and labels are laid out for it. */}
      <ChartContainer config={config} dir="ltr" className="aspect-auto h-[300px] w-full">
        <BarChart data={chartData} margin={{ top: 10, right: 10, left: 0, bottom: 0 }}>
          <CartesianGrid strokeDasharray="3 3" vertical={false} />
          <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
          <YAxis tickLine={false} axisLine={false} tickMargin={8} tickFormatter={(v) => `${v}h`} />
          <ChartTooltip
            content={
              <ChartTooltipContent
                formatter={(value, name) => (
                  <div className="flex w-full justify-between gap-2">
                    <span className="text-muted-foreground">{config[String(name)]?.label}</span>
                    <span className="font-mono">{`${String(value)}h`}</span>
                  </div>
                )}
              />
            }
          />
          <ChartLegend content={<ChartLegendContent />} />
          {memberIds.map((id, index) => (
            <Bar
              key={id}
              dataKey={id}
              stackId="1"
              fill={`var(--color-${id})`}
              radius={index === memberIds.length - 1 ? [4, 4, 0, 0] : 0}
              isAnimationActive={false}
            />
          ))}
        </BarChart>
      </ChartContainer>
    </ChartCard>
  )
}
