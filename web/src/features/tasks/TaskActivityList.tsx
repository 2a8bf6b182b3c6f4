import {
  Activity01Icon,
  ArrowRight01Icon,
  Calendar03Icon,
  Flag01Icon,
  PencilEdit01Icon,
  PlusSignIcon,
  Task01Icon,
  UserIcon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useInfiniteQuery } from '@tanstack/react-query'
import { formatDistanceToNow } from 'date-fns'
import { memo } from 'react'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { dateLocale } from '@/lib/date-locale'
import { describeActivity } from './describe-activity'
import { taskHistoryQueries } from './task-history-queries'
import type { TaskActivity } from './task-history-types'

export function useTaskActivity(taskId: string | undefined) {
  return useInfiniteQuery(taskHistoryQueries.activity(taskId))
}

function iconOf(row: TaskActivity) {
  switch (row.action_type) {
    case 'created':
      return PlusSignIcon
    case 'updated':
      if (row.field_name === 'priority') return Flag01Icon
      if (row.field_name === 'due date') return Calendar03Icon
      if (row.field_name === 'owner') return UserIcon
      return PencilEdit01Icon
    case 'moved':
      return ArrowRight01Icon
    case 'subtask_completed':
    case 'subtask_uncompleted':
      return Task01Icon
    case 'assignee_added':
    case 'assignee_removed':
      return UserIcon
    default:
      return Activity01Icon
  }
}

const PRIMARY = new Set(['created', 'subtask_completed', 'assignee_added'])

/** A task's history, newest first, a page at a time. */
export function TaskActivityList({ taskId }: { taskId: string }) {
  const { t } = useTexts()
  const activity = useTaskActivity(taskId)
  const rows = activity.data?.pages.flatMap((page) => page.activities) ?? []
  const total = activity.data?.pages[0]?.totalCount ?? 0

  if (activity.isLoading) return <Spinner />
  if (activity.isError && rows.length === 0)
    return (
      <div role="alert" className="flex flex-col items-center gap-2 py-6 text-center">
        <p className="text-sm text-destructive">{t('tasks.activity.loadFailed')}</p>
        <Button variant="outline" size="sm" onClick={() => void activity.refetch()}>
          {t('tasks.activity.retry')}
        </Button>
      </div>
    )
  if (rows.length === 0)
    return (
      <div className="flex flex-col items-center gap-1 py-6 text-center text-muted-foreground">
        <HugeiconsIcon icon={Activity01Icon} className="size-6" aria-hidden />
        <p className="text-sm font-medium">{t('tasks.activity.empty')}</p>
        <p className="text-xs">{t('tasks.activity.emptyDescription')}</p>
      </div>
    )

  return (
    <div data-slot="task-activity" className="flex max-h-[400px] flex-col gap-3 overflow-y-auto">
      <ul className="flex flex-col gap-3">
        {rows.map((row) => (
          <ActivityRow key={row.id} row={row} />
        ))}
      </ul>
      {activity.hasNextPage ? (
        <Button
          variant="outline"
          className="w-full border-dashed"
          disabled={activity.isFetchingNextPage}
          onClick={() => void activity.fetchNextPage()}
        >
          {activity.isFetchingNextPage ? (
            <Spinner size="sm" text={t('tasks.activity.loading')} />
          ) : (
            t('tasks.activity.loadMore', { loaded: rows.length, total })
          )}
        </Button>
      ) : null}
    </div>
  )
}

// A row already shown keeps its object when the next page arrives, so it is not drawn again.
const ActivityRow = memo(function ActivityRow({ row }: { row: TaskActivity }) {
  const { t, language } = useTexts()
  const profile = row.kb_profiles
  const name = profile?.full_name || profile?.username || t('tasks.activity.unknown')
  const { text, detail } = describeActivity(row, t)
  return (
    <li data-slot="activity-row" className="flex items-start gap-3">
      <UserAvatar
        userId={row.user_id}
        src={profile?.avatar_url}
        fallback={getInitials(profile?.full_name || profile?.username)}
        size="sm"
        showPresence={false}
      />
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <p className="flex items-start gap-1.5 text-sm">
          <HugeiconsIcon
            icon={iconOf(row)}
            aria-hidden
            className={cn(
              'mt-0.5 size-4 shrink-0',
              PRIMARY.has(row.action_type)
                ? 'text-primary'
                : row.action_type === 'assignee_removed'
                  ? 'text-destructive'
                  : 'text-muted-foreground',
            )}
          />
          <span className="min-w-0 break-words">
            <span className="font-medium" dir="auto">
              {name}
            </span>{' '}
            <span className="text-muted-foreground">{text}</span>
            {detail ? (
              <>
                {' '}
                <bdi className="font-medium">{detail}</bdi>
              </>
            ) : null}
          </span>
        </p>
        <time dateTime={row.created_at} className="text-xs text-muted-foreground">
          {formatDistanceToNow(new Date(row.created_at), {
            addSuffix: true,
            locale: dateLocale(language),
          })}
        </time>
      </div>
    </li>
  )
})
