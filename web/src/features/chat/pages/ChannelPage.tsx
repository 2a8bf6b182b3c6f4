import { useParams } from '@tanstack/react-router'
import { useTranslation } from 'react-i18next'
import { ChatLayout } from './ChatLayout'

/** A workspace channel named by the address. */
export function ChannelPage() {
  const { t } = useTranslation()
  const { channelId } = useParams({ strict: false })
  return (
    <ChatLayout
      channelId={channelId ?? null}
      emptyStateTitle={t('channels.noChannelSelected')}
      emptyStateDescription={t('channels.selectChannelFromSidebar')}
    />
  )
}
