import { useQuery } from '@tanstack/react-query'
import { format } from 'date-fns'
import { Skeleton } from '@/components/ui/skeleton'
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '@/components/ui/table'
import { dateLocale } from '@/lib/date-locale'
import { useTexts } from '@/lib/use-texts'
import { formatMinutes } from '@/features/time-tracking/time-formats'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { LoadFailure } from './LoadFailure'
import { memberEntriesOptions } from './team-timesheet-queries'

interface MemberEntryLinesProps {
  workspaceId: string | null
  range: PeriodRange
  flowId: string | null
  userId: string
}

/** An opened member's entries of the period, read when the row opens. */
export function MemberEntryLines({ workspaceId, range, flowId, userId }: MemberEntryLinesProps) {
  const { t, language } = useTexts()
  const entries = useQuery(memberEntriesOptions(workspaceId, range, flowId, userId))
  if (entries.isPending) return <Skeleton className="h-16 w-full" />
  if (entries.isError)
    return (
      <LoadFailure
        message={t('teamTimesheets.linesFailed')}
        retryLabel={t('teamTimesheets.retry')}
        onRetry={() => void entries.refetch()}
      />
    )
  return (
    <Table data-testid="member-entry-lines">
      <TableHeader>
        <TableRow>
          <TableHead>{t('teamTimesheets.date')}</TableHead>
          <TableHead>{t('teamTimesheets.project')}</TableHead>
          <TableHead>{t('teamTimesheets.task')}</TableHead>
          <TableHead className="text-end">{t('teamTimesheets.duration')}</TableHead>
          <TableHead className="hidden md:table-cell">{t('teamTimesheets.descriptionColumn')}</TableHead>
        </TableRow>
      </TableHeader>
      <TableBody>
        {entries.data.map((entry) => (
          <TableRow key={entry.id}>
            <TableCell className="tabular-nums">
              {entry.start_time
                ? format(new Date(entry.start_time), 'MMM d, HH:mm', { locale: dateLocale(language) })
                : '-'}
            </TableCell>
            <TableCell>{entry.flow_name}</TableCell>
            <TableCell>{entry.task_title || '-'}</TableCell>
            <TableCell className="text-end tabular-nums">
              {formatMinutes((entry.duration_seconds ?? 0) / 60)}
            </TableCell>
            <TableCell className="hidden max-w-[200px] truncate md:table-cell">
              {entry.description || '-'}
            </TableCell>
          </TableRow>
        ))}
      </TableBody>
    </Table>
  )
}
