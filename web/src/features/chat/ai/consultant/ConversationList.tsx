import { Add01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { errorMessage } from '@/lib/error-message'
import { cn } from '@/lib/utils'
import type { AIConversation } from './ai-conversations'
import { useDeleteAIConversation, useRenameAIConversation } from './ai-conversations'
import { ConversationListItem } from './ConversationListItem'

interface Props {
  conversations: { data?: AIConversation[]; isLoading: boolean; error: Error | null }
  selectedConversationId: string | undefined
  onSelectConversation: (id: string) => void
  onNewConversation: () => void
  isCreating: boolean
  className?: string
}

/** The person's conversations of one workspace or flow, latest activity first. */
export function ConversationList({
  conversations,
  selectedConversationId,
  onSelectConversation,
  onNewConversation,
  isCreating,
  className,
}: Props) {
  const { t } = useTranslation()
  const rename = useRenameAIConversation()
  const remove = useDeleteAIConversation()
  return (
    <div data-slot="ai-conversation-list" className={cn('flex min-h-0 flex-col', className)}>
      <div className="flex items-center justify-between border-b px-3 py-2">
        <span className="text-sm font-medium">{t('aiConsultant.conversations')}</span>
        <Button
          variant="ghost"
          size="icon"
          className="size-7"
          aria-label={t('aiConsultant.newConversation')}
          disabled={isCreating}
          onClick={onNewConversation}
        >
          {isCreating ? <Spinner size="sm" /> : <HugeiconsIcon icon={Add01Icon} />}
        </Button>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto p-2">
        {conversations.isLoading ? (
          <div className="flex justify-center p-4">
            <Spinner size="sm" />
          </div>
        ) : conversations.error ? (
          <div className="p-3 text-sm text-destructive">
            <p>{t('aiConsultant.loadFailed')}</p>
            <p className="text-xs">{errorMessage(conversations.error)}</p>
          </div>
        ) : !conversations.data?.length ? (
          <div className="p-3 text-center text-sm text-muted-foreground">
            <p>{t('aiConsultant.noConversationsYet')}</p>
            <p className="text-xs">{t('aiConsultant.clickToStart')}</p>
          </div>
        ) : (
          conversations.data.map((conversation) => (
            <ConversationListItem
              key={conversation.id}
              conversation={conversation}
              isSelected={conversation.id === selectedConversationId}
              onSelect={() => onSelectConversation(conversation.id)}
              onRename={async (title) => {
                try {
                  await rename.mutateAsync({ conversationId: conversation.id, title })
                  toast.success(t('aiConsultant.conversationRenamed'))
                } catch (err) {
                  toast.error(t('aiConsultant.renameFailed'), {
                    description: errorMessage(err) || t('errors.tryAgain'),
                  })
                  throw err
                }
              }}
              onDelete={() =>
                remove.mutate(conversation.id, {
                  onSuccess: () => toast.success(t('success.deleted')),
                  onError: (err) =>
                    toast.error(t('errors.failedToDelete'), {
                      description: errorMessage(err) || t('errors.tryAgain'),
                    }),
                })
              }
            />
          ))
        )}
      </div>
    </div>
  )
}
