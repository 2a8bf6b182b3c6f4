import { useTranslation } from 'react-i18next'
import { ChatLayout } from './ChatLayout'

/** The direct or group conversation the address names, or the invitation to pick or start one. */
export function DirectMessagesPage({ channelId }: { channelId: string | undefined }) {
  const { t } = useTranslation()
  return (
    <ChatLayout
      channelId={channelId ?? null}
      emptyStateTitle={t('directMessages.noneSelected')}
      emptyStateDescription={t('directMessages.selectOrStart')}
    />
  )
}
