import { Add01Icon, Message01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { useChannel, useTaskChannel } from '@/features/chat/api/chat-hooks'
import { useChannelRealtime } from '@/features/chat/api/chat-realtime'
import { useCreateChannel } from '@/features/chat/api/chat-mutations'
import { MessageComposer } from '@/features/chat/composer/MessageComposer'
import { MessageList } from './MessageList'

interface TaskDiscussionProps {
  taskId: string
  flowId: string
  taskTitle: string
}

/** A task's channel on its page: its messages and composer, or a way to open one. */
export function TaskDiscussion({ taskId, flowId, taskTitle }: TaskDiscussionProps) {
  const { t } = useTexts()
  const channel = useTaskChannel(taskId)
  const create = useCreateChannel()

  if (channel.isPending)
    return (
      <div className="flex flex-1 items-center justify-center">
        <Spinner />
      </div>
    )
  if (channel.data) return <TaskChannel channelId={channel.data.id} />

  const open = () =>
    create.mutate(
      {
        name: taskTitle.trim() || t('taskPage.defaultChannelName'),
        description: t('taskPage.channelDescription'),
        flow_id: flowId,
        task_id: taskId,
      },
      {
        onSuccess: () => toast.success(t('taskPage.channelCreated')),
        onError: (error) => {
          console.error('Failed to create channel:', error)
          toast.error(t('taskPage.channelCreateFailed'), {
            description: errorMessage(error) || t('taskPage.pleaseTryAgain'),
          })
        },
      },
    )
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-3 p-6 text-center">
      <HugeiconsIcon icon={Message01Icon} className="size-8 text-muted-foreground" aria-hidden />
      <p className="text-sm font-medium">{t('taskPage.noChannel')}</p>
      <p className="text-xs text-muted-foreground">{t('taskPage.noChannelDescription')}</p>
      <Button size="sm" disabled={create.isPending} onClick={open}>
        {create.isPending ? <Spinner size="sm" light /> : <HugeiconsIcon icon={Add01Icon} />}
        {t('taskPage.createChannel')}
      </Button>
    </div>
  )
}

function TaskChannel({ channelId }: { channelId: string }) {
  const details = useChannel(channelId)
  useChannelRealtime(channelId)
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <MessageList channelId={channelId} className="min-h-0 flex-1" />
      <MessageComposer channelId={channelId} channel={details.data} />
    </div>
  )
}
