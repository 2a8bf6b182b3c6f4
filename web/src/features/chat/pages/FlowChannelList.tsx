import { Add01Icon, ArrowRight01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from '@/components/ui/collapsible'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import { useArchivedChannels, useChannels } from '@/features/chat/api/chat-hooks'
import { CreateChannelDialog } from '@/features/chat/dialogs/CreateChannelDialog'
import { pinnedFirst } from './channel-order'
import { useFlowChannelPins } from './flow-channel-pins'
import { FlowChannelRow } from './FlowChannelRow'

const NO_PINS: ReadonlySet<string> = new Set()

interface FlowChannelListProps {
  flowId: string
  selectedChannelId: string | null
  onChannelSelect: (channelId: string) => void
  className?: string
}

/** A flow's channels, the pinned ones first, with their creation and the archived ones. */
export function FlowChannelList({
  flowId,
  selectedChannelId,
  onChannelSelect,
  className,
}: FlowChannelListProps) {
  const { t } = useTranslation()
  const channels = useChannels(flowId)
  const archivedChannels = useArchivedChannels(flowId)
  const pinnedIds = useFlowChannelPins().usePinnedChannelIds(flowId).data ?? NO_PINS
  const [creating, setCreating] = useState(false)
  const [archivedOpen, setArchivedOpen] = useState(false)
  const archived = archivedChannels.data ?? []

  const rows = (list: typeof archived, isArchived: boolean) =>
    list.map((channel) => (
      <li key={channel.id}>
        <FlowChannelRow
          channel={channel}
          flowId={flowId}
          isSelected={channel.id === selectedChannelId}
          isArchived={isArchived}
          isPinned={pinnedIds.has(channel.id)}
          onSelect={() => onChannelSelect(channel.id)}
        />
      </li>
    ))

  let body
  if (channels.isLoading)
    body = (
      <div className="flex justify-center py-6">
        <Spinner />
      </div>
    )
  else if (channels.isError)
    body = (
      <div role="alert" className="px-2 py-4 text-sm">
        <p className="font-medium text-destructive">{t('channels.loadFailed')}</p>
        <p className="text-muted-foreground">{errorMessage(channels.error)}</p>
      </div>
    )
  else if ((channels.data ?? []).length === 0)
    body = <p className="px-2 py-4 text-sm text-muted-foreground">{t('channels.noChannels')}</p>
  else
    body = (
      <ul className="flex flex-col gap-0.5">{rows(pinnedFirst(channels.data ?? [], pinnedIds), false)}</ul>
    )

  return (
    <nav data-slot="flow-channel-list" className={cn('flex min-h-0 flex-col', className)}>
      <div className="flex items-center justify-between border-b px-3 py-2">
        <h2 className="text-sm font-semibold">{t('channels.flow.title')}</h2>
        <CreateChannelDialog flowId={flowId} open={creating} onOpenChange={setCreating}>
          <Button
            type="button"
            variant="ghost"
            size="icon"
            className="size-7"
            aria-label={t('channels.flow.create')}
          >
            <HugeiconsIcon icon={Add01Icon} className="size-4" />
          </Button>
        </CreateChannelDialog>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto p-2">
        {body}
        {archived.length > 0 ? (
          <Collapsible open={archivedOpen} onOpenChange={setArchivedOpen} className="mt-3">
            <CollapsibleTrigger className="flex w-full items-center gap-1 rounded-md px-2 py-1 text-xs font-medium text-muted-foreground hover:bg-accent">
              <HugeiconsIcon
                icon={ArrowRight01Icon}
                aria-hidden
                data-open={archivedOpen}
                className="size-3.5 transition-transform duration-200 rtl:rotate-180 data-[open=true]:rotate-90!"
              />
              {t('channels.archivedCount', { count: archived.length })}
            </CollapsibleTrigger>
            <CollapsibleContent>
              <ul className="mt-1 flex flex-col gap-0.5">{rows(archived, true)}</ul>
            </CollapsibleContent>
          </Collapsible>
        ) : null}
      </div>
    </nav>
  )
}
