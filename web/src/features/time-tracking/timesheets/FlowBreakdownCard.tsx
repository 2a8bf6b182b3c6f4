import { ArrowDown01Icon, Folder01Icon, Layers01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from '@/components/ui/collapsible'
import { Skeleton } from '@/components/ui/skeleton'
import { cn } from '@/lib/utils'
import { formatMinutes, getChartColor } from '@/features/time-tracking/time-formats'
import type { PeriodEntry } from './period-entry'
import { groupEntriesByFlow } from './timesheet-summary'
import { useTimesheetStore } from './timesheet-store'

export function FlowBreakdownCard({
  entries,
  isLoading,
}: {
  entries: readonly PeriodEntry[]
  isLoading: boolean
}) {
  const { t } = useTranslation()
  const groups = useMemo(() => groupEntriesByFlow(entries), [entries])
  const expandedFlowId = useTimesheetStore((state) => state.expandedFlowId)
  const toggleExpandedFlow = useTimesheetStore((state) => state.toggleExpandedFlow)
  const allMinutes = groups.reduce((sum, group) => sum + group.totalMinutes, 0)
  return (
    <Card data-testid="flow-breakdown" className="min-w-0 lg:w-[380px]">
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={Layers01Icon} className="size-5" />
          {t('timesheet.flows')}
        </CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {isLoading ? (
          [0, 1, 2].map((index) => <Skeleton key={index} className="h-16 w-full" />)
        ) : groups.length === 0 ? (
          <p className="text-sm text-muted-foreground">{t('timesheet.noFlowsWithEntries')}</p>
        ) : (
          groups.map((group, index) => {
            const color = getChartColor(index)
            const percent = allMinutes > 0 ? Math.round((group.totalMinutes / allMinutes) * 100) : 0
            const open = expandedFlowId === group.flowId
            return (
              <Collapsible
                key={group.flowId}
                open={open}
                onOpenChange={() => toggleExpandedFlow(group.flowId)}
              >
                <CollapsibleTrigger
                  className="flex w-full items-center gap-3 rounded-md p-1 text-start hover:bg-accent"
                  data-testid="flow-row"
                >
                  <span
                    className="flex size-10 shrink-0 items-center justify-center rounded-md"
                    style={{ backgroundColor: `color-mix(in srgb, ${color} 12.5%, transparent)` }}
                  >
                    <HugeiconsIcon icon={Folder01Icon} className="size-5" style={{ color }} />
                  </span>
                  <span className="flex min-w-0 flex-1 flex-col gap-1">
                    <span className="flex items-center justify-between gap-2 text-sm">
                      <span dir="auto" className={cn('truncate font-medium', !group.flowName && 'italic')}>
                        {group.flowName || t('timesheet.leftWorkspace')}
                      </span>
                      <span className="shrink-0 text-muted-foreground">
                        {formatMinutes(group.totalMinutes)}
                      </span>
                    </span>
                    <span className="flex items-center gap-2">
                      <span className="h-1.5 flex-1 overflow-hidden rounded-full bg-muted">
                        <span
                          className="block h-full rounded-full"
                          style={{ width: `${percent}%`, backgroundColor: color }}
                        />
                      </span>
                      <span className="w-10 text-end text-xs text-muted-foreground">{`${percent}%`}</span>
                    </span>
                  </span>
                  <HugeiconsIcon
                    icon={ArrowDown01Icon}
                    className={cn('size-4 shrink-0 transition-transform', open && 'rotate-180')}
                  />
                </CollapsibleTrigger>
                <CollapsibleContent>
                  <ul
                    className="ms-[52px] mt-1 flex flex-col gap-1 border-s-2 ps-3"
                    style={{ borderColor: color }}
                  >
                    {group.tasks.map((task) => (
                      <li key={task.taskId} className="flex justify-between gap-2 text-sm">
                        <span dir="auto" className="truncate text-muted-foreground">
                          {task.taskTitle ?? t('timesheet.unknownTask')}
                        </span>
                        <span className="shrink-0">{formatMinutes(task.totalMinutes)}</span>
                      </li>
                    ))}
                  </ul>
                </CollapsibleContent>
              </Collapsible>
            )
          })
        )}
      </CardContent>
    </Card>
  )
}
