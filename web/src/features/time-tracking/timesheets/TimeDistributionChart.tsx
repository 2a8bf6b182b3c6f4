import { ChartHistogramIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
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
import { Skeleton } from '@/components/ui/skeleton'
import type { PeriodRange, PeriodType } from '@/features/time-tracking/periods'
import { getChartColor } from '@/features/time-tracking/time-formats'
import type { PeriodEntry } from './period-entry'
import { buildTimeChartData } from './timesheet-summary'

interface TimeDistributionChartProps {
  entries: readonly PeriodEntry[]
  range: PeriodRange
  viewMode: PeriodType
  isLoading: boolean
}

const hoursTick = (value: number) => `${value}h`

export function TimeDistributionChart({ entries, range, viewMode, isLoading }: TimeDistributionChartProps) {
  const { t } = useTranslation()
  const granularity = viewMode === 'weekly' ? 'daily' : 'weekly'
  const { chartData, flowIds } = useMemo(
    () => buildTimeChartData(entries, range, granularity),
    [entries, range, granularity],
  )
  const config = useMemo(() => {
    const names = new Map(entries.map((entry) => [entry.flow_id, entry.kb_flows?.name]))
    return Object.fromEntries(
      flowIds.map((flowId, index) => [
        flowId,
        { label: names.get(flowId) || t('timesheet.leftWorkspace'), color: getChartColor(index) },
      ]),
    ) satisfies ChartConfig
  }, [entries, flowIds, t])
  return (
    <Card data-testid="time-distribution" className="min-w-0 flex-1">
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={ChartHistogramIcon} className="size-5" />
          {t('timesheet.timeDistribution')}
        </CardTitle>
      </CardHeader>
      <CardContent>
        {isLoading ? (
          <Skeleton className="h-[300px] w-full" />
        ) : entries.length === 0 ? (
          <div className="flex h-[300px] items-center justify-center text-muted-foreground">
            {t('timesheet.noEntriesForPeriod')}
          </div>
        ) : (
          <ChartContainer config={config} className="aspect-auto h-[300px] w-full">
            <BarChart data={chartData} margin={{ top: 10, right: 10, left: 0, bottom: 0 }}>
              <CartesianGrid vertical={false} strokeDasharray="3 3" />
              <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
              <YAxis tickFormatter={hoursTick} tickLine={false} axisLine={false} tickMargin={8} />
              <ChartTooltip
                content={
                  <ChartTooltipContent
                    formatter={(value, name) => (
                      <>
                        <span className="text-muted-foreground">{config[String(name)]?.label}</span>
                        <span className="ms-auto font-mono">{`${String(value)}h`}</span>
                      </>
                    )}
                  />
                }
              />
              <ChartLegend content={<ChartLegendContent />} />
              {flowIds.map((flowId, index) => (
                <Bar
                  key={flowId}
                  dataKey={flowId}
                  stackId="1"
                  fill={`var(--color-${flowId})`}
                  radius={index === flowIds.length - 1 ? [4, 4, 0, 0] : 0}
                  isAnimationActive={false}
                />
              ))}
            </BarChart>
          </ChartContainer>
        )}
      </CardContent>
    </Card>
  )
}
