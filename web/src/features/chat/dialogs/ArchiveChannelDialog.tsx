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

export type ArchivedChannelType = 'channel' | 'dm' | 'group_dm'

interface ArchiveChannelDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  onConfirm: () => void
  channelType: ArchivedChannelType
  channelName: string
  isLoading: boolean
}

/** Asks before a channel or conversation is archived; archiving keeps it readable. */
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
  const question = {
    channel: t('channels.archive.channelQuestion'),
    dm: t('channels.archive.dmQuestion'),
    group_dm: t('channels.archive.groupQuestion'),
  }[channelType]
  const shownName = { channel: `#${channelName}`, dm: `@${channelName}`, group_dm: channelName }[channelType]
  return (
    <AlertDialog open={open} onOpenChange={onOpenChange}>
      <AlertDialogContent data-slot="archive-channel-dialog">
        <AlertDialogHeader>
          <AlertDialogTitle>
            {conversation ? t('channels.archive.conversationTitle') : t('channels.archive.channelTitle')}
          </AlertDialogTitle>
          <AlertDialogDescription asChild>
            <div className="flex flex-col gap-3">
              <p>{question}</p>
              <p dir="auto" className="rounded-md bg-muted px-3 py-2 font-medium break-all text-foreground">
                {shownName}
              </p>
              <p>
                {conversation ? t('channels.archive.conversationNote') : t('channels.archive.channelNote')}
              </p>
            </div>
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel disabled={isLoading}>{t('common.cancel')}</AlertDialogCancel>
          <Button type="button" variant="destructive" disabled={isLoading} onClick={onConfirm}>
            {isLoading ? t('channels.archive.archiving') : t('channels.archive.confirm')}
          </Button>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  )
}
