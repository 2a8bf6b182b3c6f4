import { memo, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { textDirection } from '@/lib/text-direction'
import { useDeleteMessage, useEditMessage } from '@/features/chat/api/chat-mutations'
import type { Message } from '@/features/chat/api/chat-types'
import { messageFailureText } from '@/features/chat/api/message-errors'
import { AttachmentImageGrid } from '@/features/chat/images/AttachmentImageGrid'
import { VoiceAttachments } from '@/features/chat/voice/VoiceAttachments'
import { MessageContent } from './MessageContent'

// Making a time format costs far more than using one, and every new message needs one.
const timeFormats = new Map<string, Intl.DateTimeFormat>()
function messageTime(iso: string, language: string): string {
  let format = timeFormats.get(language)
  if (!format) {
    format = new Intl.DateTimeFormat(language, { hour: '2-digit', minute: '2-digit' })
    timeFormats.set(language, format)
  }
  return format.format(new Date(iso))
}

/**
 * One message with its author, time, text and pictures; its author may edit or delete it. Drawn
 * again only when its own message changes, so a new message costs one item, not the whole list.
 */
export const MessageItem = memo(function MessageItem({ message, mine }: { message: Message; mine: boolean }) {
  const { t, i18n } = useTranslation()
  const [editing, setEditing] = useState<string | null>(null)
  const edit = useEditMessage()
  const remove = useDeleteMessage()
  const name = message.kb_profiles?.full_name || message.kb_profiles?.username || t('messages.unknownAuthor')
  const time = messageTime(message.created_at, i18n.language)

  if (message.message_type === 'system') {
    return (
      <div data-slot="system-message" className="py-1 text-center text-xs text-muted-foreground" dir="auto">
        {message.content}
      </div>
    )
  }

  const save = () => {
    const content = editing?.trim()
    if (!content) return
    edit.mutate(
      { message_id: message.id, content },
      {
        onSuccess: () => setEditing(null),
        onError: (err) => toast.error(t('messages.editFailed'), { description: messageFailureText(err, t) }),
      },
    )
  }

  return (
    <div
      data-slot="message-item"
      data-message-id={message.id}
      className="group flex gap-3 px-4 py-2 hover:bg-muted/40"
    >
      <UserAvatar
        userId={message.user_id}
        src={message.kb_profiles?.avatar_url}
        fallback={getInitials(name)}
        size="md"
      />
      <div className="min-w-0 flex-1">
        <div className="flex items-baseline gap-2">
          <span data-slot="message-author" className="text-sm font-semibold" dir="auto">
            {name}
          </span>
          <time className="text-xs text-muted-foreground" dateTime={message.created_at}>
            {time}
          </time>
          {message.updated_at ? (
            <span className="text-xs text-muted-foreground">{t('messages.edited')}</span>
          ) : null}
          {mine && editing === null ? (
            <span className="ms-auto hidden gap-1 group-focus-within:flex group-hover:flex">
              <Button variant="ghost" size="sm" onClick={() => setEditing(message.content)}>
                {t('messages.edit')}
              </Button>
              <Button
                variant="ghost"
                size="sm"
                onClick={() =>
                  remove.mutate(message.id, {
                    onError: (err) =>
                      toast.error(t('messages.deleteFailed'), {
                        description: messageFailureText(err, t),
                      }),
                  })
                }
              >
                {t('messages.delete')}
              </Button>
            </span>
          ) : null}
        </div>
        {editing !== null ? (
          <div className="mt-1 flex flex-col gap-2">
            <textarea
              aria-label={t('messages.edit')}
              className="min-h-15 w-full rounded-md border bg-background px-3 py-2 text-sm"
              dir={textDirection(editing)}
              value={editing}
              onChange={(event) => setEditing(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter' && !event.shiftKey) {
                  event.preventDefault()
                  save()
                }
                if (event.key === 'Escape') setEditing(null)
              }}
            />
            <div className="flex gap-2">
              <Button size="sm" onClick={save} disabled={edit.isPending}>
                {t('messages.save')}
              </Button>
              <Button size="sm" variant="ghost" onClick={() => setEditing(null)}>
                {t('messages.cancel')}
              </Button>
            </div>
          </div>
        ) : message.content ? (
          <MessageContent content={message.content} />
        ) : (message.kb_message_attachments ?? []).length === 0 ? (
          // Its pictures are stored after it and join it as they arrive.
          <div data-slot="message-sending">
            <Spinner size="sm" text={t('messages.states.sendingAttachments')} />
          </div>
        ) : null}
        <AttachmentImageGrid attachments={message.kb_message_attachments ?? []} className="mt-1" />
        <VoiceAttachments
          attachments={message.kb_message_attachments ?? []}
          channelId={message.channel_id}
          className="mt-1"
        />
      </div>
    </div>
  )
})
