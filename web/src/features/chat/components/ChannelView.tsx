import { AlertCircleIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useCallback, useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { useMarkChannelNotificationsRead } from '@/entities/notification/notification-mutations'
import { ChannelUnreachableError } from '@/features/chat/api/chat-errors'
import { useChannel, usePrefetchMessages } from '@/features/chat/api/chat-hooks'
import { useMarkChannelRead } from '@/features/chat/api/chat-mutations'
import { useChannelRealtime } from '@/features/chat/api/chat-realtime'
import type { Message } from '@/features/chat/api/chat-types'
import { MessageComposer } from '@/features/chat/composer/MessageComposer'
import { ChannelHeader } from './ChannelHeader'
import { MessageList, type MessageListHandle } from './MessageList'
import { ThreadPanel } from './ThreadPanel'

// Long enough that passing through a conversation on the way to another does not count as reading it.
const READ_AFTER_MS = 1000

/** One conversation: its header, its messages, its composer and, while one is open, a thread. */
export function ChannelView({ channelId }: { channelId: string }) {
  const { t } = useTranslation()
  const channel = useChannel(channelId)
  // The newest messages are read beside the channel, not after it.
  usePrefetchMessages(channelId)
  const list = useRef<MessageListHandle>(null)
  const [thread, setThread] = useState<{ channelId: string; parent: Message } | null>(null)
  useChannelRealtime(channelId)

  const { mutate: markRead } = useMarkChannelRead()
  const { mutate: markNotificationsRead } = useMarkChannelNotificationsRead()
  // Read when the second is up, so a refresh of the channel meanwhile does not mark it twice.
  const conversation = useRef(false)
  useEffect(() => {
    conversation.current = !!channel.data?.channel_type
  })
  useEffect(() => {
    const timer = setTimeout(() => {
      markRead(channelId)
      if (conversation.current) markNotificationsRead(channelId)
    }, READ_AFTER_MS)
    return () => clearTimeout(timer)
  }, [channelId, markRead, markNotificationsRead])

  const openThread = useCallback((parent: Message) => setThread({ channelId, parent }), [channelId])
  const scrollToBottom = useCallback(() => requestAnimationFrame(() => list.current?.scrollToBottom()), [])

  if (channel.isError) {
    const unreachable = channel.error instanceof ChannelUnreachableError
    return (
      <div data-slot="channel-page" role="alert" className="flex flex-col items-start gap-2 p-6 text-sm">
        <p className="flex items-center gap-2 font-semibold text-destructive">
          <HugeiconsIcon icon={AlertCircleIcon} aria-hidden className="size-4" />
          {t('messages.states.loadFailed')}
        </p>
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
  // A thread belongs to the conversation it was opened in.
  const openParent = thread?.channelId === channelId ? thread.parent : null

  return (
    <div data-slot="channel-page" className="flex min-h-0 min-w-0 flex-1">
      <div className="flex min-h-0 min-w-0 flex-1 flex-col">
        <ChannelHeader channelId={channelId} />
        {archived ? (
          <p
            data-slot="archived-notice"
            className="border-b bg-muted/50 px-4 py-2 text-sm text-muted-foreground"
          >
            {t('messages.archivedNotice')}
          </p>
        ) : null}
        <MessageList ref={list} channelId={channelId} onReply={openThread} />
        <div className="border-t p-3">
          <MessageComposer
            channelId={channelId}
            channel={current}
            disabled={archived}
            onSuccess={scrollToBottom}
          />
        </div>
      </div>
      {openParent ? (
        <ThreadPanel
          channelId={channelId}
          channel={current}
          parentMessage={openParent}
          onClose={() => setThread(null)}
        />
      ) : null}
    </div>
  )
}
