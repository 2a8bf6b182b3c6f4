import { useTranslation } from 'react-i18next'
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

export type ArchiveChannelType = 'channel' | 'dm' | 'group_dm'

export interface ArchiveChannelDialogProps {
  open: boolean
  onOpenChange(open: boolean): void
  onConfirm(): void
  channelType: ArchiveChannelType
  channelName: string
  isLoading: boolean
}

/** Asks before a channel or conversation is archived, naming it as its list does. */
export function ArchiveChannelDialog({
  open,
  onOpenChange,
  onConfirm,
  channelType,
  channelName,
  isLoading,
}: ArchiveChannelDialogProps) {
  const { t } = useTranslation()
  const conversation = channelType !== 'channel'
  const question =
    channelType === 'dm'
      ? t('messages.archiveDialog.confirmConversation')
      : channelType === 'group_dm'
        ? t('messages.archiveDialog.confirmGroup')
        : t('messages.archiveDialog.confirmChannel')
  const shownName =
    channelType === 'dm' ? `@${channelName}` : channelType === 'channel' ? `#${channelName}` : channelName
  return (
    <AlertDialog open={open} onOpenChange={onOpenChange}>
      <AlertDialogContent data-slot="archive-channel-dialog">
        <AlertDialogHeader>
          <AlertDialogTitle>
            {conversation
              ? t('messages.archiveDialog.conversationTitle')
              : t('messages.archiveDialog.channelTitle')}
          </AlertDialogTitle>
          <AlertDialogDescription asChild>
            <div className="flex flex-col gap-2">
              <span>{question}</span>
              <span className="rounded-md border bg-muted px-2 py-1 font-medium text-foreground" dir="auto">
                {shownName}
              </span>
              <span>
                {conversation
                  ? t('messages.archiveDialog.conversationAfter')
                  : t('messages.archiveDialog.channelAfter')}
              </span>
            </div>
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={isLoading}>{t('messages.cancel')}</AlertDialogCancel>
          <Button variant="destructive" disabled={isLoading} onClick={onConfirm}>
            {isLoading ? t('messages.archiveDialog.archiving') : t('messages.archiveDialog.archive')}
          </Button>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
