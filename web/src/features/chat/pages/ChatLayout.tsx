import type { ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { ChannelView } from '@/features/chat/components/ChannelView'

interface ChatLayoutProps {
  /** A list of channels beside the conversation, as the flow's channel page has. */
  sidebar?: ReactNode
  channelId: string | null
  emptyStateTitle?: string
  emptyStateDescription?: string
}

/** A conversation filling the page, or what to do when none is chosen. */
export function ChatLayout({ sidebar, channelId, emptyStateTitle, emptyStateDescription }: ChatLayoutProps) {
  const { t } = useTranslation()
  return (
    <div data-slot="chat-layout" className="flex min-h-0 flex-1">
      {sidebar ? <aside className="flex w-64 shrink-0 flex-col border-e">{sidebar}</aside> : null}
      <div className="flex min-w-0 flex-1 flex-col">
        {channelId ? (
          <ChannelView key={channelId} channelId={channelId} />
        ) : (
          <div
            data-slot="chat-empty-state"
            className="flex flex-1 flex-col items-center justify-center gap-2 p-6 text-center"
          >
            <h2 className="text-lg font-semibold">{emptyStateTitle ?? t('channels.noChannelSelected')}</h2>
            <p className="text-sm text-muted-foreground">
              {emptyStateDescription ?? t('channels.selectChannel')}
            </p>
          </div>
        )}
      </div>
    </div>
  )
}
