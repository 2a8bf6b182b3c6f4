import { useQuery } from '@tanstack/react-query'
import { useMemo } from 'react'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { useTexts } from '@/lib/use-texts'
import { useWorkspaceStore } from '@/stores/workspace'
import { getPeriodRange } from '@/features/time-tracking/periods'
import { HoursByMemberChart } from './HoursByMemberChart'
import { HoursByProjectChart } from './HoursByProjectChart'
import { HoursOverTimeChart } from './HoursOverTimeChart'
import { LoadFailure } from './LoadFailure'
import { MemberBreakdownTable } from './MemberBreakdownTable'
import { PeriodControls } from '@/features/time-tracking/PeriodControls'
import { TeamSummaryCards } from './TeamSummaryCards'
import { memberGroups, projectGroups, teamTotals } from './team-time-summary'
import { teamSummaryOptions } from './team-timesheet-queries'
import { useTeamTimesheetStore } from './team-timesheet-store'

interface TeamTimesheetsPageProps {
  /** The workspace's flows the user belongs to, offered as the flow filter. */
  flows: readonly { id: string; name: string }[]
}

/** The tracked time of every member of the team workspace for a week or a month. */
export function TeamTimesheetsPage({ flows }: TeamTimesheetsPageProps) {
  const { t } = useTexts()
  const store = useTeamTimesheetStore()
  const workspace = useWorkspaceStore((state) => state.getCurrentWorkspace())
  const workspaceId = workspace?.id ?? null
  const currency = workspace?.currency ?? 'EUR'
  const range = useMemo(
    () => getPeriodRange(store.selectedDate, store.viewMode),
    [store.selectedDate, store.viewMode],
  )
  // Made again only for another period or flow: the options read the reader's time zone, which is slow to ask.
  const summaryOptions = useMemo(
    () => teamSummaryOptions(workspaceId, range, store.selectedFlowId),
    [workspaceId, range, store.selectedFlowId],
  )
  const summary = useQuery(summaryOptions)
  const members = useMemo(() => (summary.data ? memberGroups(summary.data) : []), [summary.data])
  const projects = useMemo(() => (summary.data ? projectGroups(summary.data) : []), [summary.data])
  const totals = useMemo(() => (summary.data ? teamTotals(summary.data) : undefined), [summary.data])
  const isLoading = summary.isPending && workspaceId !== null
  const sortedFlows = useMemo(() => [...flows].sort((a, b) => a.name.localeCompare(b.name)), [flows])

  return (
    <div className="flex flex-1 flex-col gap-6 overflow-auto px-8 py-6">
      <div>
        <h1 className="text-2xl font-bold">{t('teamTimesheets.title')}</h1>
        <p className="text-muted-foreground">{t('teamTimesheets.description')}</p>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Select
          value={store.selectedFlowId ?? 'all'}
          onValueChange={(value) => store.setSelectedFlowId(value === 'all' ? null : value)}
        >
          <SelectTrigger className="h-9 w-[180px]" aria-label={t('teamTimesheets.project')}>
            <SelectValue />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value="all">{t('teamTimesheets.allProjects')}</SelectItem>
            {sortedFlows.map((flow) => (
              <SelectItem key={flow.id} value={flow.id}>
                {flow.name}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
        <PeriodControls
          viewMode={store.viewMode}
          selectedDate={store.selectedDate}
          onViewModeChange={store.setViewMode}
          onDateChange={store.setSelectedDate}
        />
      </div>
      {summary.isError ? (
        <LoadFailure
          message={t('teamTimesheets.loadFailed')}
          retryLabel={t('teamTimesheets.retry')}
          onRetry={() => void summary.refetch()}
        />
      ) : (
        <>
          <TeamSummaryCards summary={totals} currency={currency} isLoading={isLoading} />
          <div className="grid gap-6 lg:grid-cols-2">
            <HoursByMemberChart members={members} isLoading={isLoading} />
            <HoursByProjectChart projects={projects} isLoading={isLoading} />
          </div>
          <HoursOverTimeChart
            summary={summary.data}
            range={range}
            viewMode={store.viewMode}
            isLoading={isLoading}
          />
          <MemberBreakdownTable
            members={members}
            isLoading={isLoading}
            currency={currency}
            workspaceId={workspaceId}
            range={range}
            flowId={store.selectedFlowId}
          />
        </>
      )}
    </div>
  )
}
