import { CheckmarkCircle02Icon, Delete02Icon, Notification01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { formatDistanceToNow } from 'date-fns'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import type { Notification } from '@/entities/notification/notification'
import {
  useDeleteNotification,
  useMarkAllNotificationsRead,
} from '@/entities/notification/notification-mutations'
import { useNotifications } from '@/entities/notification/notification-queries'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { errorMessage } from '@/lib/error-message'
import { getInitials } from '@/lib/initials'
import { cn } from '@/lib/utils'
import { dateLocale } from '@/lib/date-locale'
import { notificationLook } from './notification-look'
import { useOpenNotification } from './useOpenNotification'

const failed = (error: unknown) => toast.error(errorMessage(error))

function NotificationCard({ notification }: { notification: Notification }) {
  const { t, i18n } = useTranslation()
  const open = useOpenNotification()
  const remove = useDeleteNotification()
  const look = notificationLook(notification.type)
  const actor = notification.actor
  const age = formatDistanceToNow(new Date(notification.created_at), {
    addSuffix: true,
    locale: dateLocale(i18n.language),
  })
  return (
    <li
      data-slot="notification-card"
      data-unread={notification.is_read ? undefined : ''}
      className={cn(
        'group relative flex items-start gap-3 rounded-lg border p-4 transition-colors hover:bg-accent/50',
        !notification.is_read && 'border-primary/30 bg-primary/5',
      )}
    >
      <button
        type="button"
        className="flex min-w-0 flex-1 items-start gap-3 text-start outline-none after:absolute after:inset-0 after:rounded-lg focus-visible:after:ring-2 focus-visible:after:ring-ring"
        onClick={() => void open(notification).catch(failed)}
      >
        <span
          className={cn('flex size-10 shrink-0 items-center justify-center rounded-full', look.className)}
          aria-hidden
        >
          <HugeiconsIcon icon={look.icon} size={20} />
        </span>
        <span className="flex min-w-0 flex-1 flex-col gap-1">
          <span className="flex items-center gap-2">
            {actor ? (
              <UserAvatar
                userId={actor.id}
                size="sm"
                src={actor.avatar_url}
                fallback={getInitials(actor.full_name ?? actor.username)}
                showPresence={false}
              />
            ) : null}
            <span dir="auto" className="min-w-0 font-medium [overflow-wrap:anywhere]">
              {notification.title}
            </span>
            {notification.is_read ? null : (
              <span data-slot="unread-dot" className="size-2 shrink-0 rounded-full bg-primary" />
            )}
            <span className="ms-auto shrink-0 text-xs text-muted-foreground">{age}</span>
          </span>
          {notification.body ? (
            <span dir="auto" className="line-clamp-2 text-sm text-muted-foreground [overflow-wrap:anywhere]">
              {notification.body}
            </span>
          ) : null}
        </span>
      </button>
      <Button
        variant="ghost"
        size="icon"
        className="relative z-10 size-8 shrink-0 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100"
        aria-label={t('notifications.delete')}
        disabled={remove.isPending}
        onClick={() => remove.mutate(notification.id, { onError: failed })}
      >
        <HugeiconsIcon icon={Delete02Icon} size={16} />
      </Button>
    </li>
  )
}

/** The signed-in person's notifications, newest first, without direct messages. */
export function NotificationsPage() {
  const { t } = useTranslation()
  const { data, isLoading } = useNotifications()
  const markAll = useMarkAllNotificationsRead()
  const list = (data ?? []).filter((notification) => notification.type !== 'dm')
  const unread = list.filter((notification) => !notification.is_read).length

  if (isLoading) {
    return (
      <div className="flex flex-1 items-center justify-center">
        <Spinner size="lg" className="text-muted-foreground" />
      </div>
    )
  }
  return (
    <div data-slot="notifications-page" className="mx-auto flex w-full max-w-3xl flex-col gap-6 px-6 py-8">
      <header className="flex flex-wrap items-start justify-between gap-4">
        <div className="flex flex-col gap-1">
          <h1 className="text-2xl font-semibold">{t('notifications.title')}</h1>
          <p className="text-muted-foreground">{t('notifications.description')}</p>
        </div>
        {unread > 0 ? (
          <Button
            variant="outline"
            disabled={markAll.isPending}
            onClick={() => markAll.mutate(undefined, { onError: failed })}
          >
            <HugeiconsIcon icon={CheckmarkCircle02Icon} size={16} />
            {t('notifications.markAllRead')}
          </Button>
        ) : null}
      </header>
      {list.length === 0 ? (
        <div className="flex flex-col items-center justify-center gap-3 py-16 text-muted-foreground">
          <HugeiconsIcon icon={Notification01Icon} size={48} />
          <p>{t('notifications.empty')}</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {list.map((notification) => (
            <NotificationCard key={notification.id} notification={notification} />
          ))}
        </ul>
      )}
    </div>
  )
}
