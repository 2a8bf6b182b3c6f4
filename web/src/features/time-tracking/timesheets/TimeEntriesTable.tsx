import { Clock01Icon, MoreHorizontalIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useVirtualizer } from '@tanstack/react-virtual'
import { format } from 'date-fns'
import { memo, useLayoutEffect, useRef, useState, type RefObject } from 'react'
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
  const body = useRef<HTMLTableSectionElement>(null)
  const [scrollMargin, setScrollMargin] = useState<number | null>(null)
  // What stands above the table (cards, chart) changes with the page's own draws, so the table's
  // place is read after each of them and when the window changes size; it is kept unless it moved.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- read after every draw on purpose
  useLayoutEffect(() => {
    const element = body.current
    if (!element) return
    const parent = scroller.current
    if (!parent) return
    const margin = element.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop
    setScrollMargin((known) => (known === null || Math.abs(margin - known) >= 1 ? margin : known))
  })
  const [, redraw] = useState(0)
  useLayoutEffect(() => {
    const resized = () => redraw((count) => count + 1)
    window.addEventListener('resize', resized)
    return () => window.removeEventListener('resize', resized)
  }, [])
  // eslint-disable-next-line react-hooks/incompatible-library -- the rows draw again on each of its changes
  const virtualizer = useVirtualizer<HTMLElement, HTMLTableRowElement>({
    count: entries.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_ESTIMATE,
    getItemKey: (index) => entries[index]?.id ?? index,
    overscan: OVERSCAN,
    enabled: scrollMargin !== null,
    scrollMargin: scrollMargin ?? 0,
    initialRect: { width: 0, height: window.innerHeight },
  })
  const items = virtualizer.getVirtualItems()
  const first = items[0]
  const last = items.at(-1)
  const before = first ? first.start - virtualizer.options.scrollMargin : 0
  const after = last ? virtualizer.getTotalSize() - (last.end - virtualizer.options.scrollMargin) : 0
  return (
    <TableBody ref={body}>
      {before > 0 ? <tr aria-hidden style={{ height: before }} /> : null}
      {items.map((item) => {
        const entry = entries[item.index]
        return entry ? (
          <EntryRow key={item.key} entry={entry} index={item.index} measure={virtualizer.measureElement} />
        ) : null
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
