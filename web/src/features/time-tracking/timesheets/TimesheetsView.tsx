import { Alert02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo, useRef } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { errorMessage } from '@/lib/error-message'
import { useWorkspaceStore } from '@/stores/workspace'
import { getPeriodRange } from '@/features/time-tracking/periods'
import { AddTimeEntryDialog, type EntryTask } from './AddTimeEntryDialog'
import { DeleteTimeEntryDialog } from './DeleteTimeEntryDialog'
import { EditTimeEntryDialog } from './EditTimeEntryDialog'
import { FlowBreakdownCard } from './FlowBreakdownCard'
import type { PeriodEntry } from './period-entry'
import { TimeDistributionChart } from './TimeDistributionChart'
import { TimeEntriesTable } from './TimeEntriesTable'
import { TimesheetHeader } from './TimesheetHeader'
import { TimesheetSummaryCards } from './TimesheetSummaryCards'
import { summarizeEntries } from './timesheet-summary'
import { useTimesheetStore } from './timesheet-store'
import { usePeriodEntries } from './usePeriodEntries'
import { workspaceFilterIds } from './workspace-choice'

const NO_ENTRIES: PeriodEntry[] = []

/** The tasks a flow's manual entries can be for, as the flow's page reads them. */
export interface FlowTaskChoice {
  tasks: readonly EntryTask[] | undefined
  isLoading: boolean
}

interface TimesheetsViewProps {
  flowId?: string
  flowName?: string
  flowTasks?: FlowTaskChoice
}

function LoadFailure({ error, onRetry }: { error: unknown; onRetry: () => void }) {
  const { t } = useTranslation()
  return (
    <div
      role="alert"
      className="flex flex-wrap items-center gap-3 rounded-lg border border-destructive/40 bg-destructive/5 p-4"
    >
      <HugeiconsIcon icon={Alert02Icon} className="size-5 text-destructive" />
      <div className="flex flex-1 flex-col">
        <span className="font-medium">{t('timesheet.loadFailed')}</span>
        <span className="text-sm text-muted-foreground">{errorMessage(error) || t('errors.tryAgain')}</span>
      </div>
      <Button variant="outline" onClick={onRetry}>
        {t('timesheet.retry')}
      </Button>
    </div>
  )
}

export function TimesheetsView({ flowId, flowName, flowTasks }: TimesheetsViewProps) {
  const workspaces = useWorkspaceStore((state) => state.workspaces)
  const currentWorkspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const scroller = useRef<HTMLDivElement>(null)
  const viewMode = useTimesheetStore((state) => state.viewMode)
  const selectedDate = useTimesheetStore((state) => state.selectedDate)
  const selectedWorkspaceIds = useTimesheetStore((state) => state.selectedWorkspaceIds)
  const range = useMemo(() => getPeriodRange(selectedDate, viewMode), [selectedDate, viewMode])
  const workspaceIds = useMemo(
    () => (flowId ? [] : workspaceFilterIds(selectedWorkspaceIds, workspaces)),
    [flowId, selectedWorkspaceIds, workspaces],
  )
  const query = usePeriodEntries(range, flowId, workspaceIds)
  const entries = query.data ?? NO_ENTRIES
  const currencies = useMemo(
    () => new Map(workspaces.map((workspace) => [workspace.id, workspace.currency ?? 'EUR'])),
    [workspaces],
  )
  const summary = useMemo(
    () =>
      query.data
        ? summarizeEntries(
            query.data,
            (entry) => (entry.kb_flows && currencies.get(entry.kb_flows.workspace_id)) ?? null,
          )
        : undefined,
    [query.data, currencies],
  )
  const currency = workspaces.find((workspace) => workspace.id === currentWorkspaceId)?.currency ?? 'EUR'
  const isLoading = query.isPending && query.fetchStatus !== 'idle'
  const failed = query.isError
  return (
    <div ref={scroller} className="flex min-h-0 flex-1 flex-col gap-6 overflow-y-auto px-8 py-6">
      <TimesheetHeader flowName={flowName} inFlow={Boolean(flowId)} />
      {failed ? <LoadFailure error={query.error} onRetry={() => void query.refetch()} /> : null}
      {failed ? null : (
        <>
          <TimesheetSummaryCards summary={summary} isLoading={isLoading} currency={currency} />
          {flowId ? (
            <TimeDistributionChart
              entries={entries}
              range={range}
              viewMode={viewMode}
              isLoading={isLoading}
            />
          ) : (
            <div className="flex flex-col gap-6 lg:flex-row">
              <TimeDistributionChart
                entries={entries}
                range={range}
                viewMode={viewMode}
                isLoading={isLoading}
              />
              <FlowBreakdownCard entries={entries} isLoading={isLoading} />
            </div>
          )}
          <TimeEntriesTable entries={query.data} isLoading={isLoading} scroller={scroller} />
        </>
      )}
      <EditTimeEntryDialog entries={query.data} />
      <DeleteTimeEntryDialog />
      {flowId ? (
        <AddTimeEntryDialog
          flowId={flowId}
          flowName={flowName}
          tasks={flowTasks?.tasks}
          tasksLoading={flowTasks?.isLoading ?? false}
        />
      ) : null}
    </div>
  )
}
