import { useEffect, useRef } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { ChannelUnreachableError } from '@/features/chat/api/chat-errors'
import { useCanManageChannel, useChannel, useInfiniteMessages } from '@/features/chat/api/chat-hooks'
import { useUserId } from '@/stores/signed-in-user'
import {
  useArchiveChannel,
  useMarkChannelRead,
  useUnarchiveChannel,
} from '@/features/chat/api/chat-mutations'
import { useChannelRealtime } from '@/features/chat/api/chat-realtime'
import type { Channel } from '@/features/chat/api/chat-types'
import { messagesInOrder } from '@/features/chat/api/message-pages'
import { MessageComposer } from '@/features/chat/composer/MessageComposer'
import { MessageItem } from './MessageItem'

function channelTitle(channel: Channel, userId: string | undefined): string {
  if (channel.channel_type === 'dm') {
    const other = channel.kb_channel_members?.find((m) => m.user_id !== userId)?.kb_profiles
    return other?.full_name || other?.username || channel.name
  }
  return channel.name
}

/** A conversation: its messages, live, and the composer below them. */
export function ChannelPage({ channelId }: { channelId: string }) {
  const { t } = useTranslation()
  const userId = useUserId()
  const channel = useChannel(channelId)
  const pages = useInfiniteMessages(channelId)
  const canManage = useCanManageChannel(channelId)
  const markRead = useMarkChannelRead()
  const archive = useArchiveChannel()
  const unarchive = useUnarchiveChannel()
  const list = useRef<HTMLDivElement>(null)
  useChannelRealtime(channelId)

  const { mutate: markChannelRead } = markRead
  useEffect(() => {
    markChannelRead(channelId)
  }, [channelId, markChannelRead])

  const messages = pages.isPlaceholderData ? [] : messagesInOrder(pages.data)
  const newest = messages.at(-1)?.id
  useEffect(() => {
    const el = list.current
    if (el) el.scrollTop = el.scrollHeight
  }, [newest])

  if (channel.isError) {
    const unreachable = channel.error instanceof ChannelUnreachableError
    return (
      <div data-slot="channel-page" role="alert" className="flex flex-col items-start gap-2 p-6 text-sm">
        <p className="font-semibold text-destructive">{t('messages.states.loadFailed')}</p>
        <p className="text-muted-foreground">
          {unreachable ? t('messages.states.unreachable') : t('messages.states.notFound')}
        </p>
        {unreachable ? (
          <Button
            variant="outline"
            size="sm"
            disabled={channel.isFetching}
            onClick={() => void channel.refetch()}
          >
            {channel.isFetching ? <Spinner size="sm" /> : null}
            {t('messages.states.retry')}
          </Button>
        ) : null}
      </div>
    )
  }
  if (!channel.data) return <Spinner fullPage />
  const current = channel.data
  const archived = current.is_archived
  const toggleArchive = () =>
    (archived ? unarchive : archive).mutate(channelId, {
      onError: (err) => toast.error(errorMessage(err) || t('messages.sendFailed')),
    })

  return (
    <div data-slot="channel-page" className="flex min-h-0 flex-1 flex-col">
      <header className="flex items-center gap-2 border-b px-4 py-3">
        <span className="text-muted-foreground">
          {current.is_private || current.channel_type ? '🔒' : '#'}
        </span>
        <h1 className="truncate text-lg font-semibold" dir="auto">
          {channelTitle(current, userId)}
        </h1>
        {archived ? (
          <span className="rounded bg-muted px-2 py-0.5 text-xs text-muted-foreground">
            {t('messages.archived')}
          </span>
        ) : null}
        {canManage.data ? (
          <Button variant="ghost" size="sm" className="ms-auto" onClick={toggleArchive}>
            {archived ? t('messages.unarchive') : t('messages.archive')}
          </Button>
        ) : null}
      </header>
      <div ref={list} data-slot="message-list" className="min-h-0 flex-1 overflow-y-auto py-2">
        {pages.hasNextPage ? (
          <div className="flex justify-center py-2">
            <Button
              variant="outline"
              size="sm"
              disabled={pages.isFetchingNextPage}
              onClick={() => void pages.fetchNextPage()}
            >
              {t('messages.loadOlder')}
            </Button>
          </div>
        ) : null}
        {pages.isLoading ? <Spinner /> : null}
        {!pages.isLoading && messages.length === 0 ? (
          <p className="px-4 py-8 text-center text-sm text-muted-foreground">{t('messages.empty')}</p>
        ) : null}
        {messages.map((message) => (
          <MessageItem key={message.id} message={message} mine={message.user_id === userId} />
        ))}
      </div>
      <div className="border-t p-3">
        <MessageComposer channelId={channelId} channel={current} disabled={archived} />
      </div>
    </div>
  )
}
