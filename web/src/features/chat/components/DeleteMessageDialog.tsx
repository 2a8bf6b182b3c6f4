import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from '@/components/ui/alert-dialog'
import { Button } from '@/components/ui/button'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useDeleteMessage } from '@/features/chat/api/chat-mutations'
import type { Message } from '@/features/chat/api/chat-types'
import { messageFailureText } from '@/features/chat/api/message-errors'
import { authorName } from './author-name'
import { sentAt } from './message-times'

/** Asks before a message or reply is deleted, showing what would go. */
export function DeleteMessageDialog({
  message,
  open,
  onOpenChange,
  question,
  failureLog,
}: {
  message: Message
  open: boolean
  onOpenChange(open: boolean): void
  question: string
  failureLog: string
}) {
  const { t, i18n } = useTranslation()
  const remove = useDeleteMessage()
  const name = authorName(message, t)
  const confirm = () =>
    remove.mutate(message.id, {
      onSuccess: () => onOpenChange(false),
      onError: (err) => {
        console.error(failureLog, err)
        toast.error(t('messages.deleteFailed'), { description: messageFailureText(err, t) })
      },
    })
  return (
    <AlertDialog open={open} onOpenChange={onOpenChange}>
      <AlertDialogContent data-slot="delete-message-dialog">
        <AlertDialogHeader>
          <AlertDialogTitle>{t('messages.delete')}</AlertDialogTitle>
          <AlertDialogDescription>{question}</AlertDialogDescription>
        </AlertDialogHeader>
        <div className="flex gap-2 rounded-md border bg-muted/40 p-3">
          <UserAvatar
            userId={message.user_id}
            src={message.kb_profiles?.avatar_url}
            fallback={getInitials(name)}
            size="sm"
            showPresence={false}
          />
          <div className="min-w-0 flex-1">
            <div className="flex items-baseline gap-2 text-sm">
              <span className="font-semibold" dir="auto">
                {name}
              </span>
              <span className="text-xs text-muted-foreground">
                {sentAt(message.created_at, t, i18n.language)}
              </span>
            </div>
            <p className="line-clamp-3 text-sm whitespace-pre-wrap" dir="auto">
              {message.content}
            </p>
          </div>
        </div>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={remove.isPending}>{t('messages.cancel')}</AlertDialogCancel>
          <Button variant="destructive" disabled={remove.isPending} onClick={confirm}>
            {remove.isPending ? t('messages.deleting') : t('messages.delete')}
          </Button>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
