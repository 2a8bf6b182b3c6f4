import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { textDirection } from '@/lib/text-direction'
import { useEditMessage } from '@/features/chat/api/chat-mutations'
import type { Message } from '@/features/chat/api/chat-types'
import { messageFailureText } from '@/features/chat/api/message-errors'

/** Whether a message is being edited, and the text of its edit box. */
export function useMessageEditing() {
  const [text, setText] = useState<string | null>(null)
  return {
    editing: text !== null,
    text: text ?? '',
    start: setText,
    change: setText,
    stop: () => setText(null),
  }
}

/**
 * The edit box of a message: Enter saves the trimmed text, Escape leaves. A text that is empty or
 * unchanged leaves without a write; a refused save keeps the box open and says why.
 */
export function MessageEditor({
  message,
  text,
  onChange,
  onDone,
  failureLog,
}: {
  message: Message
  text: string
  onChange(text: string): void
  onDone(): void
  failureLog: string
}) {
  const { t } = useTranslation()
  const edit = useEditMessage()
  const save = () => {
    const content = text.trim()
    if (content === '' || content === message.content) {
      onDone()
      return
    }
    edit.mutate(
      { message_id: message.id, content },
      {
        onSuccess: onDone,
        onError: (err) => {
          console.error(failureLog, err)
          toast.error(t('messages.editFailed'), { description: messageFailureText(err, t) })
        },
      },
    )
  }
  return (
    <div data-slot="message-editor" className="mt-1 flex flex-col gap-2">
      <textarea
        aria-label={t('messages.edit')}
        autoFocus
        className="min-h-15 w-full rounded-md border bg-background px-3 py-2 text-sm"
        dir={textDirection(text)}
        value={text}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
            event.preventDefault()
            save()
          }
          if (event.key === 'Escape') {
            event.preventDefault()
            onDone()
          }
        }}
      />
      <div className="flex items-center gap-2">
        <Button size="sm" onClick={save} disabled={edit.isPending}>
          {edit.isPending ? <Spinner size="sm" light /> : null}
          {t('messages.save')}
        </Button>
        <Button size="sm" variant="ghost" onClick={onDone}>
          {t('messages.cancel')}
        </Button>
        <span className="text-xs text-muted-foreground">{t('messages.editHint')}</span>
      </div>
    </div>
  )
}
