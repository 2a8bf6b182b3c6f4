import { ChartHistogramIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import type { ChartConfig } from '@/components/ui/chart'
import { Skeleton } from '@/components/ui/skeleton'
import type { PeriodRange, PeriodType } from '@/features/time-tracking/periods'
import { StackedHoursChart } from '@/features/time-tracking/StackedHoursChart'
import { getChartColor } from '@/features/time-tracking/time-formats'
import type { PeriodEntry } from './period-entry'
import { buildTimeChartData } from './timesheet-summary'

interface TimeDistributionChartProps {
  entries: readonly PeriodEntry[]
  range: PeriodRange
  viewMode: PeriodType
  isLoading: boolean
}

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
          <StackedHoursChart data={chartData} config={config} seriesIds={flowIds} granularity={granularity} />
        )}
      </CardContent>
    </Card>
  )
}
