import { Comment01Icon, Delete02Icon, PencilEdit01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon, type IconSvgElement } from '@hugeicons/react'
import { memo, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useUserId } from '@/stores/signed-in-user'
import { useThreadReplies } from '@/features/chat/api/chat-hooks'
import type { Message } from '@/features/chat/api/chat-types'
import { authorName } from './author-name'
import { MessageAttachments } from './MessageAttachments'
import { MessageContent } from './MessageContent'
import { MessageEditor, useMessageEditing } from './MessageEditor'
import { MessageMenu } from './MessageMenu'
import { hourOf, sentAgo } from './message-times'
import { ThreadReplyItem } from './ThreadReplyItem'
import type { UserMap } from './user-map'

export interface MessageItemProps {
  message: Message
  onReply?: (message: Message) => void
  userMap: UserMap
  isGrouped: boolean
}

function ActionButton({ icon, label, onClick }: { icon: IconSvgElement; label: string; onClick(): void }) {
  return (
    <Button variant="ghost" size="icon" className="size-7" aria-label={label} title={label} onClick={onClick}>
      <HugeiconsIcon icon={icon} className="size-4" />
    </Button>
  )
}

/**
 * One message with its author, text, attachments and replies; its author may edit or delete it.
 * Drawn again only when its message, grouping, user map or reply handler change.
 */
export const MessageItem = memo(function MessageItem({
  message,
  onReply,
  userMap,
  isGrouped,
}: MessageItemProps) {
  const { t, i18n } = useTranslation()
  const userId = useUserId()
  const replies = useThreadReplies(message.id)
  const [repliesOpen, setRepliesOpen] = useState(false)
  const [deleting, setDeleting] = useState(false)
  const editing = useMessageEditing()
  const name = authorName(message, t)
  const mine = !!userId && message.user_id === userId && message.message_type === 'user'
  const replyCount = replies.data?.length ?? 0
  const attachments = message.kb_message_attachments ?? []
  const reply = onReply ? () => onReply(message) : undefined

  const body = (
    <div
      data-slot="message-item"
      data-message-id={message.id}
      data-grouped={isGrouped || undefined}
      className="group relative flex gap-3 px-4 py-1 hover:bg-muted/40"
    >
      {isGrouped ? (
        <div className="flex w-8 shrink-0 justify-center pt-0.5">
          <time
            className="hidden text-[10px] text-muted-foreground group-hover:inline"
            dateTime={message.created_at}
          >
            {hourOf(message.created_at)}
          </time>
        </div>
      ) : (
        <UserAvatar
          userId={message.user_id}
          src={message.kb_profiles?.avatar_url}
          fallback={getInitials(name)}
          size="md"
        />
      )}
      <div className="min-w-0 flex-1">
        {isGrouped ? null : (
          <div className="flex items-baseline gap-2">
            <span data-slot="message-author" className="text-sm font-semibold" dir="auto">
              {name}
            </span>
            <time className="text-xs text-muted-foreground" dateTime={message.created_at}>
              {sentAgo(message.created_at, i18n.language)}
            </time>
            {message.updated_at ? (
              <span className="text-xs text-muted-foreground">{t('messages.edited')}</span>
            ) : null}
          </div>
        )}
        {editing.editing ? (
          <MessageEditor
            message={message}
            text={editing.text}
            onChange={editing.change}
            onDone={editing.stop}
            failureLog="Failed to update message:"
          />
        ) : message.content ? (
          <MessageContent content={message.content} userMap={userMap} />
        ) : attachments.length === 0 ? (
          // Its attachments are stored after it and join it as they arrive.
          <div data-slot="message-sending">
            <Spinner size="sm" text={t('messages.states.sendingAttachments')} />
          </div>
        ) : null}
        <MessageAttachments message={message} />
        {replyCount > 0 ? (
          <Button
            variant="link"
            size="sm"
            className="h-auto px-0 py-1 text-xs"
            aria-expanded={repliesOpen}
            onClick={() => setRepliesOpen((open) => !open)}
          >
            {t('messages.replies', { count: replyCount })}
          </Button>
        ) : null}
        {repliesOpen && replies.data ? (
          <div data-slot="thread-replies" className="mt-1 flex flex-col gap-1 border-s-2 ps-3">
            {replies.data.map((r) => (
              <ThreadReplyItem key={r.id} message={r} userMap={userMap} />
            ))}
          </div>
        ) : null}
      </div>
      {!editing.editing && (reply || mine) ? (
        <div
          data-slot="message-actions"
          className="absolute -top-3 end-4 hidden rounded-md border bg-background shadow-sm group-focus-within:flex group-hover:flex"
        >
          {reply ? (
            <ActionButton icon={Comment01Icon} label={t('messages.replyInThread')} onClick={reply} />
          ) : null}
          {mine ? (
            <>
              <ActionButton
                icon={PencilEdit01Icon}
                label={t('messages.edit')}
                onClick={() => editing.start(message.content)}
              />
              <ActionButton
                icon={Delete02Icon}
                label={t('messages.delete')}
                onClick={() => setDeleting(true)}
              />
            </>
          ) : null}
        </div>
      ) : null}
    </div>
  )

  return (
    <MessageMenu
      message={message}
      onReply={reply}
      mine={mine}
      onEdit={() => editing.start(message.content)}
      deleting={deleting}
      onDeletingChange={setDeleting}
      deleteQuestion={t('messages.deleteConfirm')}
      failureLog="Failed to delete message:"
    >
      {body}
    </MessageMenu>
  )
})
