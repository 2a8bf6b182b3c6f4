import { MoreHorizontalIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { memo, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { useUserId } from '@/stores/signed-in-user'
import type { Message } from '@/features/chat/api/chat-types'
import { authorName } from './author-name'
import { MessageAttachments } from './MessageAttachments'
import { MessageContent } from './MessageContent'
import { MessageEditor, useMessageEditing } from './MessageEditor'
import { MessageMenu } from './MessageMenu'
import { sentAgo } from './message-times'
import type { UserMap } from './user-map'

/** The first letter of a person's name, as a reply's small avatar shows it. */
export const replyInitial = (message: Pick<Message, 'kb_profiles'>) =>
  (Array.from(message.kb_profiles?.full_name || message.kb_profiles?.username || '')[0] ?? 'U').toUpperCase()

/** A reply shown under its message: smaller, never grouped, editable and deletable by its author. */
export const ThreadReplyItem = memo(function ThreadReplyItem({
  message,
  userMap,
}: {
  message: Message
  userMap: UserMap
}) {
  const { t, i18n } = useTranslation()
  const userId = useUserId()
  const editing = useMessageEditing()
  const [deleting, setDeleting] = useState(false)
  const mine = !!userId && message.user_id === userId && message.message_type === 'user'
  const startEdit = () => editing.start(message.content)

  const body = (
    <div
      data-slot="thread-reply-item"
      data-message-id={message.id}
      className="group relative flex gap-2 py-1"
    >
      <UserAvatar
        userId={message.user_id}
        src={message.kb_profiles?.avatar_url}
        fallback={replyInitial(message)}
        size="sm"
      />
      <div className="min-w-0 flex-1">
        <div className="flex items-baseline gap-2">
          <span data-slot="message-author" className="text-xs font-semibold" dir="auto">
            {authorName(message, t)}
          </span>
          <time className="text-[11px] text-muted-foreground" dateTime={message.created_at}>
            {sentAgo(message.created_at, i18n.language)}
          </time>
          {mine && !editing.editing ? (
            <DropdownMenu>
              <DropdownMenuTrigger asChild>
                <Button
                  variant="ghost"
                  size="icon"
                  className="ms-auto size-6 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100 data-[state=open]:opacity-100"
                  aria-label={t('messages.moreActions')}
                >
                  <HugeiconsIcon icon={MoreHorizontalIcon} className="size-4" />
                </Button>
              </DropdownMenuTrigger>
              <DropdownMenuContent align="end">
                <DropdownMenuItem onSelect={startEdit}>{t('messages.edit')}</DropdownMenuItem>
                <DropdownMenuItem variant="destructive" onSelect={() => setDeleting(true)}>
                  {t('messages.delete')}
                </DropdownMenuItem>
              </DropdownMenuContent>
            </DropdownMenu>
          ) : null}
        </div>
        {editing.editing ? (
          <MessageEditor
            message={message}
            text={editing.text}
            onChange={editing.change}
            onDone={editing.stop}
            failureLog="Failed to update reply:"
          />
        ) : message.content ? (
          <MessageContent content={message.content} userMap={userMap} />
        ) : null}
        <MessageAttachments message={message} />
      </div>
    </div>
  )

  return (
    <MessageMenu
      message={message}
      mine={mine}
      onEdit={startEdit}
      deleting={deleting}
      onDeletingChange={setDeleting}
      deleteQuestion={t('messages.deleteReplyConfirm')}
      failureLog="Failed to delete reply:"
    >
      {body}
    </MessageMenu>
  )
})
