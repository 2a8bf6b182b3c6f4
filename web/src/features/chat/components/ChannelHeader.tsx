import { Archive01Icon, HashtagIcon, LockIcon, Unarchive03Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Skeleton } from '@/components/ui/skeleton'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { errorMessage } from '@/lib/error-message'
import { useUserId } from '@/stores/signed-in-user'
import { useCanManageChannel, useChannel } from '@/features/chat/api/chat-hooks'
import { useArchiveChannel, useUnarchiveChannel } from '@/features/chat/api/chat-mutations'
import { ArchiveChannelDialog } from '@/features/chat/dialogs/ArchiveChannelDialog'
import { channelTitle } from './channel-title'
import { useChannelHeaderSlots } from './channel-header-slots'

/** A conversation's name and its archive switch. */
export function ChannelHeader({ channelId }: { channelId: string }) {
  const { t } = useTranslation()
  const userId = useUserId()
  const channel = useChannel(channelId)
  const canManage = useCanManageChannel(channelId)
  const archive = useArchiveChannel()
  const unarchive = useUnarchiveChannel()
  const [confirming, setConfirming] = useState(false)
  const { TaskActions } = useChannelHeaderSlots()

  if (channel.isLoading)
    return (
      <header data-slot="channel-header" className="flex items-center gap-2 border-b px-4 py-3">
        <Skeleton className="size-5" />
        <Skeleton className="h-5 w-40" />
      </header>
    )
  const current = channel.data
  if (!current) return null
  const conversation = !!current.channel_type
  const title = channelTitle(current, userId, t)
  const texts = conversation
    ? {
        archive: t('messages.header.archiveConversation'),
        unarchive: t('messages.header.unarchiveConversation'),
        archived: t('messages.header.conversationArchived'),
        unarchived: t('messages.header.conversationUnarchived'),
        archiveFailed: t('messages.header.archiveConversationFailed'),
        unarchiveFailed: t('messages.header.unarchiveConversationFailed'),
      }
    : {
        archive: t('messages.header.archiveChannel'),
        unarchive: t('messages.header.unarchiveChannel'),
        archived: t('messages.header.channelArchived'),
        unarchived: t('messages.header.channelUnarchived'),
        archiveFailed: t('messages.header.archiveChannelFailed'),
        unarchiveFailed: t('messages.header.unarchiveChannelFailed'),
      }

  const doUnarchive = () =>
    unarchive.mutate(channelId, {
      onSuccess: () => toast.success(texts.unarchived),
      onError: (err) => toast.error(errorMessage(err) || texts.unarchiveFailed),
    })
  const doArchive = () =>
    archive.mutate(channelId, {
      onSuccess: () => {
        toast.success(texts.archived)
        setConfirming(false)
      },
      onError: (err) => toast.error(errorMessage(err) || texts.archiveFailed),
    })

  // Only those the server lets archive are offered the switch.
  const toggle = canManage.data ? (
    <Tooltip>
      <TooltipTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          aria-label={current.is_archived ? texts.unarchive : texts.archive}
          disabled={archive.isPending || unarchive.isPending}
          onClick={current.is_archived ? doUnarchive : () => setConfirming(true)}
        >
          <HugeiconsIcon icon={current.is_archived ? Unarchive03Icon : Archive01Icon} className="size-4" />
        </Button>
      </TooltipTrigger>
      <TooltipContent>{current.is_archived ? texts.unarchive : texts.archive}</TooltipContent>
    </Tooltip>
  ) : null

  return (
    <header data-slot="channel-header" className="flex items-center gap-2 border-b px-4 py-3">
      <HugeiconsIcon
        icon={current.is_private || conversation ? LockIcon : HashtagIcon}
        aria-hidden
        className="size-4 shrink-0 text-muted-foreground"
      />
      <h1 className="truncate text-lg font-semibold" dir="auto">
        {title}
      </h1>
      <div className="ms-auto flex items-center gap-1">
        {current.task_id && TaskActions ? <TaskActions taskId={current.task_id} /> : null}
        {toggle}
      </div>
      <ArchiveChannelDialog
        open={confirming}
        onOpenChange={setConfirming}
        onConfirm={doArchive}
        channelType={current.channel_type ?? 'channel'}
        channelName={title}
        isLoading={archive.isPending}
      />
    </header>
  )
}
