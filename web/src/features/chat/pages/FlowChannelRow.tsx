import { PinIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuSeparator,
  ContextMenuTrigger,
} from '@/components/ui/context-menu'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import { useArchiveChannel, useUnarchiveChannel } from '@/features/chat/api/chat-mutations'
import type { Channel } from '@/features/chat/api/chat-types'
import { ChannelIcon } from '@/features/chat/sections/ChannelIcon'
import { useFlowChannelPins } from './flow-channel-pins'

interface FlowChannelRowProps {
  channel: Channel
  flowId: string
  isSelected: boolean
  isArchived: boolean
  isPinned: boolean
  onSelect: () => void
}

/** A flow channel in the flow's list: choosing it, pinning it and archiving it (no confirmation). */
export function FlowChannelRow({
  channel,
  flowId,
  isSelected,
  isArchived,
  isPinned,
  onSelect,
}: FlowChannelRowProps) {
  const { t } = useTranslation()
  const { togglePin, isPending: pinning } = useFlowChannelPins().useTogglePin()
  const archive = useArchiveChannel()
  const unarchive = useUnarchiveChannel()
  const failed = (title: string, error: unknown) =>
    toast.error(title, { description: errorMessage(error) || t('errors.tryAgain') })

  const pin = () =>
    togglePin('channel', channel.id, flowId, isPinned).then(
      () => toast.success(t(isPinned ? 'channels.flow.unpinned' : 'channels.flow.pinned')),
      (error: unknown) => failed(t('channels.flow.pinFailed'), error),
    )
  const setArchived = () =>
    (isArchived ? unarchive : archive).mutate(channel.id, {
      onSuccess: () =>
        toast.success(t(isArchived ? 'channels.flow.unarchivedDone' : 'channels.flow.archivedDone')),
      onError: (error) =>
        failed(t(isArchived ? 'channels.unarchiveFailed' : 'channels.archiveFailed'), error),
    })

  return (
    <ContextMenu>
      <ContextMenuTrigger asChild>
        <button
          type="button"
          data-slot="flow-channel-row"
          data-selected={isSelected}
          aria-current={isSelected ? 'true' : undefined}
          onClick={onSelect}
          className={cn(
            'flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-start text-sm hover:bg-accent',
            isSelected && 'bg-accent font-medium text-accent-foreground',
            isArchived && 'text-muted-foreground',
          )}
        >
          <ChannelIcon isPrivate={channel.is_private} className="shrink-0" />
          <span dir="auto" className="min-w-0 flex-1 truncate">
            {channel.name}
          </span>
          {isPinned ? (
            <HugeiconsIcon
              icon={PinIcon}
              data-slot="flow-channel-pinned"
              aria-label={t('channels.flow.pinned')}
              className="size-3.5 shrink-0 text-muted-foreground"
            />
          ) : null}
        </button>
      </ContextMenuTrigger>
      <ContextMenuContent>
        <ContextMenuItem disabled={pinning} onSelect={() => void pin()}>
          {t(isPinned ? 'channels.flow.unpin' : 'channels.flow.pin')}
        </ContextMenuItem>
        <ContextMenuSeparator />
        <ContextMenuItem disabled={archive.isPending || unarchive.isPending} onSelect={setArchived}>
          {t(isArchived ? 'channels.flow.unarchive' : 'channels.flow.archive')}
        </ContextMenuItem>
      </ContextMenuContent>
    </ContextMenu>
  )
}
