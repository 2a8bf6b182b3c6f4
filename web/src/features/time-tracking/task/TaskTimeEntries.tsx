import { useQuery } from '@tanstack/react-query'
import { useVirtualizer, type Virtualizer } from '@tanstack/react-virtual'
import { format } from 'date-fns'
import { Clock01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useRef } from 'react'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { trackedTimeText } from '@/features/time-tracking/time-formats'
import { dateLocale } from '@/lib/date-locale'
import { taskTimeEntriesOptions, totalMinutes, type TaskTimeEntry } from './task-time-entries'

// Month names in the reader's language; English is the library's own.

/** The finished time entries of a task that the reader may see, with their total. */
export function TaskTimeEntries({ taskId }: { taskId: string }) {
  const { t } = useTexts()
  const entries = useQuery(taskTimeEntriesOptions(taskId))
  const minutes = (value: number) => trackedTimeText(value, t)

  if (entries.isPending) return <Spinner />
  const list = entries.data ?? []
  if (list.length === 0)
    return (
      <div className="flex flex-col items-center gap-2 py-8 text-center">
        <HugeiconsIcon icon={Clock01Icon} className="size-8 text-muted-foreground" aria-hidden />
        <p className="text-sm font-medium">{t('taskPage.noTimeEntries')}</p>
        <p className="text-xs text-muted-foreground">{t('taskPage.noTimeEntriesDescription')}</p>
      </div>
    )

  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center justify-between text-sm">
        <span>{t('taskPage.entryCount', { count: list.length })}</span>
        <span className="font-medium" data-testid="task-time-total">
          {t('taskPage.total', { time: minutes(totalMinutes(list)) })}
        </span>
      </div>
      <TimeEntryRows entries={list} />
    </div>
  )
}

// An entry's row is of one height, its two lines of text beside the avatar, so no row is measured:
// measuring a row as it mounts would lay out the whole page in the middle of its first draw.
const ENTRY_HEIGHT = 58
const ENTRY_GAP = 8

/**
 * The scroll's size as the browser reports it after its layouts: the list's own reading of it on
 * mount would lay out the page in the middle of its first draw, and its height is known anyway.
 */
function watchScrollerSize(
  instance: Virtualizer<HTMLDivElement, Element>,
  changed: (rect: { width: number; height: number }) => void,
) {
  const element = instance.scrollElement
  if (!element) return
  const observer = new ResizeObserver(([entry]) => {
    const box = entry?.borderBoxSize[0]
    if (box) changed({ width: Math.round(box.inlineSize), height: Math.round(box.blockSize) })
  })
  observer.observe(element, { box: 'border-box' })
  return () => observer.disconnect()
}

/** The entries in their 400 px scroll, of which only those in view and next to it are drawn. */
function TimeEntryRows({ entries }: { entries: readonly TaskTimeEntry[] }) {
  const { t, language } = useTexts()
  const scroller = useRef<HTMLDivElement>(null)
  // eslint-disable-next-line react-hooks/incompatible-library -- the list draws again on each of its changes
  const virtualizer = useVirtualizer({
    count: entries.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ENTRY_HEIGHT,
    getItemKey: (index) => entries[index]?.id ?? index,
    gap: ENTRY_GAP,
    overscan: 4,
    initialRect: { width: 0, height: 400 },
    observeElementRect: watchScrollerSize,
  })
  const minutes = (value: number) => trackedTimeText(value, t)
  return (
    <div ref={scroller} className="h-[400px] overflow-y-auto">
      <ul className="relative" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => {
          const entry = entries[item.index]
          if (!entry) return null
          const name =
            entry.kb_profiles?.full_name || entry.kb_profiles?.username || t('taskPage.unknownUser')
          return (
            <li
              key={item.key}
              data-slot="task-time-entry"
              className="absolute inset-x-0 top-0 flex items-center gap-3 overflow-hidden rounded-md border p-2"
              style={{ height: ENTRY_HEIGHT, transform: `translateY(${item.start}px)` }}
            >
              <UserAvatar
                userId={entry.user_id}
                src={entry.kb_profiles?.avatar_url}
                fallback={getInitials(name)}
                showPresence={false}
              />
              <div className="flex min-w-0 flex-1 flex-col">
                <span dir="auto" className="truncate text-sm font-medium">
                  {name}
                </span>
                {entry.description ? (
                  <span dir="auto" className="truncate text-xs text-muted-foreground">
                    {entry.description}
                  </span>
                ) : null}
              </div>
              <div className="flex shrink-0 flex-col items-end">
                <span className="text-sm font-medium tabular-nums">
                  {minutes((entry.duration_seconds ?? 0) / 60)}
                </span>
                <span className="text-xs text-muted-foreground tabular-nums">
                  {format(new Date(entry.start_time), 'MMM d, yyyy · HH:mm', {
                    locale: dateLocale(language),
                  })}
                </span>
              </div>
            </li>
          )
        })}
      </ul>
    </div>
  )
}
