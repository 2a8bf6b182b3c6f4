import { useTranslation } from 'react-i18next'
import { dateSeparatorText } from './message-times'

/** A line with the day of the messages below it in the middle. */
export function DateSeparator({ date }: { date: Date }) {
  const { t, i18n } = useTranslation()
  return (
    <div data-slot="date-separator" role="separator" className="flex items-center gap-3 px-4 py-2">
      <div className="h-px flex-1 bg-border" />
      <span className="text-xs font-medium text-muted-foreground">
        {dateSeparatorText(date, t, i18n.language)}
      </span>
      <div className="h-px flex-1 bg-border" />
    </div>
  )
}

/** Where the messages written since the reader's last visit begin. */
export function UnreadSeparator({ count }: { count: number }) {
  const { t } = useTranslation()
  return (
    <div data-slot="unread-separator" role="separator" className="flex items-center gap-3 px-4 py-2">
      <div className="h-px flex-1 bg-primary" />
      <span className="text-xs font-semibold text-primary">{t('messages.unreadCount', { count })}</span>
      <div className="h-px flex-1 bg-primary" />
    </div>
  )
}
