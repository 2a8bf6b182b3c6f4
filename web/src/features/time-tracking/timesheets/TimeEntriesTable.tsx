import { Clock01Icon, MoreHorizontalIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { format } from 'date-fns'
import { memo, useState, type RefObject } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { ContextMenuContent, ContextMenuItem, DeferredContextMenu } from '@/components/ui/context-menu'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { Skeleton } from '@/components/ui/skeleton'
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '@/components/ui/table'
import { formatMinutes } from '@/features/time-tracking/time-formats'
import { useRowsInScroller } from '@/lib/use-rows-in-scroller'
import type { PeriodEntry } from './period-entry'
import { useTimesheetStore } from './timesheet-store'

const clock = (iso: string) => format(new Date(iso), 'HH:mm')

// A row of two lines (the date over the times); rows are measured once drawn.
const ROW_ESTIMATE = 57
// Rows drawn beyond each edge of the window, ready for a short scroll.
const OVERSCAN = 8

/**
 * The row's menu button; the menu itself mounts on the first press, as a month's table holds
 * hundreds of rows and each menu costs its machinery up front.
 */
function RowMenu({ onEdit, onDelete }: { onEdit: () => void; onDelete: () => void }) {
  const { t } = useTranslation()
  const [mounted, setMounted] = useState(false)
  const button = (
    <Button variant="ghost" size="icon" className="size-8" onClick={() => setMounted(true)}>
      <HugeiconsIcon icon={MoreHorizontalIcon} />
      <span className="sr-only">{t('timesheet.openMenu')}</span>
    </Button>
  )
  if (!mounted) return button
  return (
    <DropdownMenu defaultOpen>
      <DropdownMenuTrigger asChild>{button}</DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuItem onSelect={onEdit}>{t('common.edit')}</DropdownMenuItem>
        <DropdownMenuItem variant="destructive" onSelect={onDelete}>
          {t('common.delete')}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  )
}

const EntryRow = memo(function EntryRow({
  entry,
  index,
  measure,
}: {
  entry: PeriodEntry
  index: number
  measure: (element: HTMLTableRowElement | null) => void
}) {
  const { t } = useTranslation()
  const openEditDialog = useTimesheetStore((state) => state.openEditDialog)
  const openDeleteConfirm = useTimesheetStore((state) => state.openDeleteConfirm)
  const edit = () => openEditDialog(entry.id)
  const remove = () => openDeleteConfirm(entry.id)
  return (
    <DeferredContextMenu
      menu={
        <ContextMenuContent>
          <ContextMenuItem onSelect={edit}>{t('common.edit')}</ContextMenuItem>
          <ContextMenuItem variant="destructive" onSelect={remove}>
            {t('common.delete')}
          </ContextMenuItem>
        </ContextMenuContent>
      }
    >
      <TableRow ref={measure} data-index={index} data-testid="entry-row" data-entry-id={entry.id}>
        <TableCell>
          <div className="font-medium">
            <bdi dir="ltr">{format(new Date(entry.start_time), 'MMM d')}</bdi>
          </div>
          <div className="text-xs text-muted-foreground">
            <bdi dir="ltr">
              {clock(entry.start_time)} - {entry.end_time ? clock(entry.end_time) : t('timesheet.running')}
            </bdi>
          </div>
        </TableCell>
        <TableCell>
          <span dir="auto" className="block max-w-[120px] truncate">
            {entry.kb_flows?.name ?? t('timesheet.leftWorkspace')}
          </span>
        </TableCell>
        <TableCell>
          <span dir="auto" className="block max-w-[150px] truncate">
            {entry.kb_tasks?.title ?? t('timesheet.unknown')}
          </span>
        </TableCell>
        <TableCell className="font-mono" data-slot="duration">
          {formatMinutes((entry.duration_seconds ?? 0) / 60)}
        </TableCell>
        <TableCell className="hidden md:table-cell">
          <span dir="auto" className="block max-w-[200px] truncate" data-slot="description">
            {entry.description || '-'}
          </span>
        </TableCell>
        <TableCell className="w-[50px]">
          <RowMenu onEdit={edit} onDelete={remove} />
        </TableCell>
      </TableRow>
    </DeferredContextMenu>
  )
})

/**
 * The table's rows, of which only those near the window are drawn: a month holds hundreds, and
 * laying them all out made every measure of the page above them wait for the whole table.
 */
function EntryRows({
  entries,
  scroller,
}: {
  entries: readonly PeriodEntry[]
  scroller: RefObject<HTMLElement | null>
}) {
  const { list, items, measure, before, after } = useRowsInScroller<
    HTMLTableSectionElement,
    HTMLTableRowElement
  >({
    count: entries.length,
    scroller,
    getKey: (index) => entries[index]?.id ?? index,
    estimateSize: ROW_ESTIMATE,
    overscan: OVERSCAN,
  })
  return (
    <TableBody ref={list}>
      {before > 0 ? <tr aria-hidden style={{ height: before }} /> : null}
      {items.map((item) => {
        const entry = entries[item.index]
        return entry ? <EntryRow key={item.key} entry={entry} index={item.index} measure={measure} /> : null
      })}
      {after > 0 ? <tr aria-hidden style={{ height: after }} /> : null}
    </TableBody>
  )
}

export function TimeEntriesTable({
  entries,
  isLoading,
  scroller,
}: {
  entries: readonly PeriodEntry[] | undefined
  isLoading: boolean
  /** The page's scrolling element, which the table's rows are placed in. */
  scroller: RefObject<HTMLElement | null>
}) {
  const { t } = useTranslation()
  return (
    <Card data-testid="time-entries">
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={Clock01Icon} className="size-5" />
          {t('timesheet.timeEntries')}
          {entries?.length ? (
            <span className="text-muted-foreground" data-slot="entry-count">
              ({entries.length})
            </span>
          ) : null}
        </CardTitle>
      </CardHeader>
      <CardContent>
        {isLoading ? (
          <div className="flex flex-col gap-2">
            {[0, 1, 2, 3, 4].map((index) => (
              <Skeleton key={index} className="h-12 w-full" />
            ))}
          </div>
        ) : !entries?.length ? (
          <p className="py-8 text-center text-muted-foreground">{t('timesheet.noEntriesForPeriod')}</p>
        ) : (
          // Fixed column widths: a month's hundreds of rows are laid out without measuring each cell.
          <Table className="table-fixed">
            <TableHeader>
              <TableRow>
                <TableHead className="w-[110px]">{t('timesheet.date')}</TableHead>
                <TableHead className="w-[150px]">{t('timesheet.project')}</TableHead>
                <TableHead>{t('timesheet.task')}</TableHead>
                <TableHead className="w-[100px]">{t('timesheet.duration')}</TableHead>
                <TableHead className="hidden md:table-cell">{t('timesheet.descriptionLabel')}</TableHead>
                <TableHead className="w-[50px]" />
              </TableRow>
            </TableHeader>
            <EntryRows entries={entries} scroller={scroller} />
          </Table>
        )}
      </CardContent>
    </Card>
  )
}
