import { useNavigate, useParams } from '@tanstack/react-router'
import type { MouseEvent } from 'react'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { DeferredTooltip } from '@/components/ui/tooltip'
import type { CardChannel } from '@/features/flows/api/flow-types'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'

/** "# N" on a card: the task channel's message count, opening the channel in the flow's channels page. */
export function ChannelButton({ channel, flowId }: { channel: CardChannel; flowId: string | null }) {
  const { t } = useTexts()
  const navigate = useNavigate()
  const { workspaceSlug } = useParams({ strict: false })
  const count = channel.kb_messages[0]?.count ?? 0

  const open = (event: MouseEvent) => {
    event.stopPropagation()
    if (!flowId) return void toast.error(t('kanban.card.channelNoFlow'))
    if (!workspaceSlug) return
    navigate({
      to: '/$workspaceSlug/flow/$flowId/channels',
      params: { workspaceSlug, flowId },
      search: { channelId: channel.id },
    }).catch((error: unknown) =>
      toast.error(t('kanban.card.openChannelFailed'), {
        description: errorMessage(error) || t('kanban.pleaseTryAgain'),
      }),
    )
  }

  return (
    <DeferredTooltip content={t('kanban.card.openChannel')}>
      <Button
        variant="ghost"
        size="sm"
        className="h-8 gap-0.5 px-2 text-xs text-muted-foreground"
        data-slot="card-channel"
        dir="ltr"
        aria-label={`${t('kanban.card.openChannel')}: ${count}`}
        onClick={open}
      >
        <span className="font-mono">#</span>
        <span className="tabular-nums">{count}</span>
      </Button>
    </DeferredTooltip>
  )
}
