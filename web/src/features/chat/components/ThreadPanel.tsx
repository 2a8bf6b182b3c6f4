import { Cancel01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Skeleton } from '@/components/ui/skeleton'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useThreadReplies } from '@/features/chat/api/chat-hooks'
import type { Channel, Message } from '@/features/chat/api/chat-types'
import { MessageComposer } from '@/features/chat/composer/MessageComposer'
import { authorName } from './author-name'
import { PlainMessageContent } from './MessageContent'
import { sentAgo } from './message-times'
import { replyInitial } from './ThreadReplyItem'
import { useUserMap, type UserMap } from './user-map'

function ThreadPanelReply({ message, userMap }: { message: Message; userMap: UserMap }) {
  const { t, i18n } = useTranslation()
  return (
    <div data-slot="thread-panel-reply" data-message-id={message.id} className="flex gap-2">
      <UserAvatar
        userId={message.user_id}
        src={message.kb_profiles?.avatar_url}
        fallback={replyInitial(message)}
        size="sm"
      />
      <div className="min-w-0 flex-1">
        <div className="flex items-baseline gap-2">
          <span className="text-xs font-semibold" dir="auto">
            {authorName(message, t)}
          </span>
          <time className="text-[11px] text-muted-foreground" dateTime={message.created_at}>
            {sentAgo(message.created_at, i18n.language)}
          </time>
        </div>
        <PlainMessageContent content={message.content} userMap={userMap} className="whitespace-pre-wrap" />
      </div>
    </div>
  )
}

/** A message's thread beside the conversation: the message, its replies and a composer for more. */
export function ThreadPanel({
  channelId,
  channel,
  parentMessage,
  onClose,
}: {
  channelId: string
  channel: Channel
  parentMessage: Message
  onClose(): void
}) {
  const { t, i18n } = useTranslation()
  const replies = useThreadReplies(parentMessage.id)
  const userMap = useUserMap(channel)
  const name = authorName(parentMessage, t)
  return (
    <aside data-slot="thread-panel" className="flex w-96 shrink-0 flex-col border-s">
      <header className="flex items-center justify-between border-b px-4 py-3">
        <h2 className="font-semibold">{t('messages.thread.title')}</h2>
        <Button variant="ghost" size="icon" aria-label={t('messages.thread.close')} onClick={onClose}>
          <HugeiconsIcon icon={Cancel01Icon} className="size-4" />
        </Button>
      </header>
      <div data-slot="thread-parent" className="flex gap-3 border-b p-4">
        <UserAvatar
          userId={parentMessage.user_id}
          src={parentMessage.kb_profiles?.avatar_url}
          fallback={getInitials(name)}
          size="md"
        />
        <div className="min-w-0 flex-1">
          <div className="flex items-baseline gap-2">
            <span className="text-sm font-semibold" dir="auto">
              {name}
            </span>
            <time className="text-xs text-muted-foreground" dateTime={parentMessage.created_at}>
              {sentAgo(parentMessage.created_at, i18n.language)}
            </time>
          </div>
          <PlainMessageContent
            content={parentMessage.content}
            userMap={userMap}
            className="whitespace-pre-wrap"
          />
        </div>
      </div>
      <div data-slot="thread-replies" className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto p-4">
        {replies.isLoading ? (
          Array.from({ length: 3 }, (_, i) => (
            <div key={i} className="flex gap-2">
              <Skeleton className="size-6 shrink-0 rounded-full" />
              <Skeleton className="h-8 flex-1" />
            </div>
          ))
        ) : (replies.data ?? []).length === 0 ? (
          <p className="py-6 text-center text-sm text-muted-foreground">{t('messages.thread.noReplies')}</p>
        ) : (
          (replies.data ?? []).map((reply) => (
            <ThreadPanelReply key={reply.id} message={reply} userMap={userMap} />
          ))
        )}
      </div>
      <div className="border-t p-3">
        <MessageComposer
          channelId={channelId}
          channel={channel}
          parentMessageId={parentMessage.id}
          placeholder={t('messages.thread.placeholder')}
          disabled={channel.is_archived}
        />
      </div>
    </aside>
  )
}
