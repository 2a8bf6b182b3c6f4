import type { ReactElement } from 'react'
import { useTranslation } from 'react-i18next'
import {
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  DeferredContextMenu,
} from '@/components/ui/context-menu'
import type { Message } from '@/features/chat/api/chat-types'
import { DeleteMessageDialog } from './DeleteMessageDialog'

interface MessageMenuProps {
  message: Message
  /** The message as drawn: what the right click opens the menu on. */
  children: ReactElement<React.HTMLAttributes<HTMLElement>>
  onReply?: () => void
  /** Only the author edits and deletes. */
  mine: boolean
  onEdit: () => void
  deleting: boolean
  onDeletingChange: (deleting: boolean) => void
  deleteQuestion: string
  failureLog: string
}

/**
 * A message's right-click menu with what its reader may do (reply in thread; edit and delete when
 * it is theirs), and the question asked before deleting it. Without anything to do there is no menu.
 */
export function MessageMenu({
  message,
  children,
  onReply,
  mine,
  onEdit,
  deleting,
  onDeletingChange,
  deleteQuestion,
  failureLog,
}: MessageMenuProps) {
  const { t } = useTranslation()
  return (
    <>
      {onReply || mine ? (
        <DeferredContextMenu
          menu={
            <ContextMenuContent>
              {onReply ? (
                <ContextMenuItem onSelect={onReply}>{t('messages.replyInThread')}</ContextMenuItem>
              ) : null}
              {mine ? (
                <>
                  {onReply ? <ContextMenuSeparator /> : null}
                  <ContextMenuItem onSelect={onEdit}>{t('messages.edit')}</ContextMenuItem>
                  <ContextMenuItem variant="destructive" onSelect={() => onDeletingChange(true)}>
                    {t('messages.delete')}
                  </ContextMenuItem>
                </>
              ) : null}
            </ContextMenuContent>
          }
        >
          {children}
        </DeferredContextMenu>
      ) : (
        children
      )}
      {deleting ? (
        <DeleteMessageDialog
          message={message}
          open
          onOpenChange={onDeletingChange}
          question={deleteQuestion}
          failureLog={failureLog}
        />
      ) : null}
    </>
  )
}
