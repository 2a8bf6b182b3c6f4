import { useChat } from '@ai-sdk/react'
import { useCallback, useState } from 'react'
import { aiFunctionTransport, ANSWER_UPDATE_MS } from './ai-transport'

export const DEFAULT_AI_MODEL = 'deepseek-chat'

interface Options {
  model?: string
  onError?: (error: Error) => void
}

/** The assistant's chat: streamed from kb_ai_chat with the model named, kept only in memory. */
export function useAIChat({ model = DEFAULT_AI_MODEL, onError }: Options = {}) {
  const [transport] = useState(() => aiFunctionTransport('kb_ai_chat'))
  const chat = useChat({
    transport,
    experimental_throttle: ANSWER_UPDATE_MS,
    onError: (error) => {
      console.error('AI Chat error:', error)
      onError?.(error)
    },
  })
  const { sendMessage: send } = chat
  const sendMessage = useCallback((text: string) => send({ text }, { body: { model } }), [send, model])
  return {
    messages: chat.messages,
    sendMessage,
    setMessages: chat.setMessages,
    status: chat.status,
    error: chat.error,
    isLoading: chat.status === 'submitted' || chat.status === 'streaming',
  }
}
