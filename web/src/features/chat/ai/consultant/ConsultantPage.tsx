import { useNavigate } from '@tanstack/react-router'
import { useEffect } from 'react'
import {
  useAIConversations,
  useCreateAIConversation,
  useWorkspaceAIConversations,
  type ConsultantContext,
} from './ai-conversations'
import { AIConsultantEmptyState } from './AIConsultantEmptyState'
import { AIConsultantPanel } from './AIConsultantPanel'
import { ConversationList } from './ConversationList'

interface Props {
  context: Extract<ConsultantContext, { type: 'flow' } | { type: 'workspace' }>
  conversationId: string | undefined
}

/** The consultant's page of a workspace or a flow: the person's conversations and the chosen one. */
export function ConsultantPage({ context, conversationId }: Props) {
  const navigate = useNavigate()
  const flowList = useAIConversations(context.type === 'flow' ? context.flowId : undefined)
  const workspaceList = useWorkspaceAIConversations(
    context.type === 'workspace' ? context.workspaceId : undefined,
  )
  const list = context.type === 'flow' ? flowList : workspaceList
  const create = useCreateAIConversation()

  const choose = (id: string, replace = false) =>
    void navigate({ to: '.', search: { conversationId: id }, replace })

  // Opening the page without a choice opens the latest conversation.
  const latest = list.data?.[0]?.id
  useEffect(() => {
    if (!conversationId && latest)
      void navigate({ to: '.', search: { conversationId: latest }, replace: true })
  }, [conversationId, latest, navigate])

  const startConversation = () =>
    create.mutate(
      context.type === 'flow' ? { flowId: context.flowId } : { workspaceId: context.workspaceId },
      {
        onSuccess: (row) => choose(row.id),
        onError: (err) => console.error('Failed to create conversation:', err),
      },
    )

  return (
    <div data-slot="consultant-page" className="flex h-full min-h-0">
      <ConversationList
        className="w-64 shrink-0 border-e bg-muted/40"
        conversations={list}
        selectedConversationId={conversationId}
        onSelectConversation={(id) => choose(id)}
        onNewConversation={startConversation}
        isCreating={create.isPending}
      />
      {conversationId ? (
        <AIConsultantPanel key={conversationId} context={context} conversationId={conversationId} />
      ) : (
        <AIConsultantEmptyState onNewConversation={startConversation} isCreating={create.isPending} />
      )}
    </div>
  )
}
