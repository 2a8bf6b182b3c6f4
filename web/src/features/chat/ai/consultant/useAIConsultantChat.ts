import { useChat } from '@ai-sdk/react'
import { useQueryClient } from '@tanstack/react-query'
import type { UIMessage } from 'ai'
import { useCallback, useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { errorMessage } from '@/lib/error-message'
import { aiFunctionTransport, ANSWER_UPDATE_MS } from '@/features/chat/ai/ai-transport'
import { messageText } from '@/features/chat/ai/message-text'
import { aiConversationKeys } from './ai-conversation-keys'
import {
  storeAIMessage,
  touchAIConversation,
  useAIMessages,
  type AIMessage,
  type ConsultantContext,
} from './ai-conversations'

interface Options {
  context: ConsultantContext
  conversationId: string | undefined
  onTitleGenerated?: (title: string) => void
}

const asChatMessage = (row: AIMessage): UIMessage => ({
  id: row.id,
  role: row.role as UIMessage['role'],
  parts: [{ type: 'text', text: row.content }],
})

const contextBody = (context: ConsultantContext) =>
  context.type === 'flow'
    ? { flowId: context.flowId }
    : context.type === 'workspace'
      ? { workspaceId: context.workspaceId }
      : { taskId: context.taskId }

const listKey = (context: ConsultantContext) =>
  context.type === 'flow'
    ? aiConversationKeys.byFlow(context.flowId)
    : context.type === 'workspace'
      ? aiConversationKeys.byWorkspace(context.workspaceId)
      : aiConversationKeys.byTask(context.taskId)

/** The consultant's chat of one stored conversation: questions and finished answers are kept. */
export function useAIConsultantChat({ context, conversationId, onTitleGenerated }: Options) {
  const { t } = useTranslation()
  const cache = useQueryClient()
  const stored = useAIMessages(conversationId)
  const isNew = stored.data !== undefined && stored.data.length === 0
  const wasNew = useRef(isNew)
  const lastStored = useRef<string | null>(null)
  // Answers whose storing failed: shown, marked, and gone after a reload.
  const [unsaved, setUnsaved] = useState<ReadonlySet<string>>(new Set())
  const [transport] = useState(() => aiFunctionTransport('kb_ai_consultant'))

  const chat = useChat({
    id: conversationId ?? 'new',
    transport,
    experimental_throttle: ANSWER_UPDATE_MS,
    onError: (error) => {
      console.error('AI Consultant error:', error)
      toast.error(t('aiConsultant.consultantError'), {
        description: error.message || t('aiConsultant.noResponse'),
      })
    },
    onFinish: ({ message, isAbort, isError }) => {
      if (isAbort || isError || !conversationId) return
      const text = messageText(message)
      if (!text || lastStored.current === message.id) return
      lastStored.current = message.id
      const firstAnswer = wasNew.current
      void (async () => {
        try {
          await storeAIMessage(conversationId, 'assistant', text)
          const title = await touchAIConversation(conversationId)
          wasNew.current = false
          if (firstAnswer && title) onTitleGenerated?.(title)
        } catch (err) {
          console.error('Failed to save the answer:', err)
          setUnsaved((before) => new Set(before).add(message.id))
          toast.error(t('aiConsultant.notSaved'), { description: errorMessage(err) })
        }
        void cache.invalidateQueries({ queryKey: aiConversationKeys.messages(conversationId) })
        if (firstAnswer) void cache.invalidateQueries({ queryKey: listKey(context) })
      })()
    },
  })
  const { setMessages, sendMessage: send, regenerate: again, messages } = chat

  useEffect(() => {
    wasNew.current = isNew
  }, [isNew, conversationId])

  // A conversation opened, or a chat still empty, shows what is stored.
  const shownFor = useRef<string | undefined>(undefined)
  useEffect(() => {
    if (!stored.data) return
    if (shownFor.current !== conversationId || messages.length === 0) {
      shownFor.current = conversationId
      setMessages(stored.data.map(asChatMessage))
    }
  }, [conversationId, stored.data, messages.length, setMessages])

  const body = useCallback(
    () => ({ ...contextBody(context), conversationId, generateTitle: wasNew.current }),
    [context, conversationId],
  )

  const sendMessage = useCallback(
    async (text: string) => {
      const trimmed = text.trim()
      if (!trimmed) return
      if (!conversationId) {
        toast.error(t('aiConsultant.noConversation'), {
          description: t('aiConsultant.noConversationDescription'),
        })
        return
      }
      try {
        await storeAIMessage(conversationId, 'user', trimmed)
      } catch (err) {
        console.error('Failed to save message:', err)
        toast.error(t('aiConsultant.saveFailed'), { description: errorMessage(err) })
        return
      }
      try {
        await send({ text: trimmed }, { body: body() })
      } catch (err) {
        console.error('Send message error:', err)
        toast.error(t('aiConsultant.sendFailed'), {
          description: errorMessage(err) || t('aiConsultant.unexpectedError'),
        })
      }
    },
    [conversationId, send, body, t],
  )

  const regenerate = useCallback(() => again({ body: body() }), [again, body])

  return {
    messages,
    sendMessage,
    setMessages,
    status: chat.status,
    error: chat.error,
    isLoading: chat.status === 'submitted' || chat.status === 'streaming',
    isLoadingMessages: stored.isLoading,
    stop: chat.stop,
    regenerate,
    unsaved,
  }
}
