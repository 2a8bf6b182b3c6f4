import { AiMagicIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import { ChatInput } from '@/features/chat/composer/ChatInput'
import { AnswerMarkdown } from './AnswerMarkdown'
import { ChatBubble } from './ChatBubble'
import { messageText } from './message-text'
import { DEFAULT_AI_MODEL, useAIChat } from './useAIChat'

interface Props {
  className?: string
  placeholder?: string
  model?: string
}

/** The header's AI chat: streamed answers, kept only while the sheet is open. */
export function AIAssistantPanel({ className, placeholder, model = DEFAULT_AI_MODEL }: Props) {
  const { t } = useTranslation()
  const [input, setInput] = useState('')
  const end = useRef<HTMLDivElement>(null)
  const { messages, sendMessage, error, isLoading } = useAIChat({
    model,
    onError: (err) =>
      toast.error(t('aiAssistant.errorToast'), {
        description: err.message || t('aiAssistant.somethingWentWrong'),
      }),
  })
  const last = messages.at(-1)

  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: 'smooth', block: 'end' })
  }, [messages, error])

  const send = (text: string) => {
    const trimmed = text.trim()
    if (!trimmed || isLoading) return
    void sendMessage(trimmed)
  }
  const retry = () => {
    const question = [...messages].reverse().find((m) => m.role === 'user')
    if (question) send(messageText(question))
  }

  return (
    <div data-slot="ai-assistant" className={cn('flex min-h-0 flex-1 flex-col', className)}>
      <div className="min-h-0 flex-1 overflow-y-auto p-4">
        {messages.length === 0 ? (
          <div className="flex h-full flex-col items-center justify-center gap-2 text-center text-muted-foreground">
            <HugeiconsIcon icon={AiMagicIcon} className="size-10" />
            <p className="font-medium text-foreground">{t('aiAssistant.title')}</p>
            <p className="max-w-xs text-sm">{t('aiAssistant.emptyDescription')}</p>
          </div>
        ) : (
          <div className="flex flex-col gap-4">
            {messages.map((message) =>
              message.role === 'user' ? (
                <ChatBubble key={message.id} from="user" label={t('aiAssistant.you')}>
                  <p
                    dir={textDirection(messageText(message))}
                    className="text-sm break-words whitespace-pre-wrap"
                  >
                    {messageText(message)}
                  </p>
                </ChatBubble>
              ) : (
                <ChatBubble key={message.id} from="assistant" label={t('aiAssistant.title')}>
                  <AnswerMarkdown text={messageText(message)} />
                </ChatBubble>
              ),
            )}
            {isLoading && last?.role === 'user' && (
              <ChatBubble from="assistant" label={t('aiAssistant.title')}>
                <div className="flex items-center gap-2 text-sm">
                  <Spinner size="sm" />
                  {t('aiAssistant.thinking')}
                </div>
              </ChatBubble>
            )}
            {error && (
              <ChatBubble from="error" label={t('aiAssistant.error')}>
                <p data-slot="ai-error" className="text-sm break-words">
                  {error.message || t('aiAssistant.somethingWentWrong')}
                </p>
                <Button size="sm" variant="outline" className="mt-2" onClick={retry}>
                  {t('aiAssistant.retry')}
                </Button>
              </ChatBubble>
            )}
          </div>
        )}
        <div ref={end} />
      </div>
      <div className="border-t p-4">
        <ChatInput
          value={input}
          onChange={setInput}
          onSubmit={() => {
            if (!input.trim() || isLoading) return
            send(input)
            setInput('')
          }}
          placeholder={placeholder ?? t('aiAssistant.placeholder')}
          isLoading={isLoading}
          showDictation
          enableMarkdown={false}
          enableImageUpload={false}
        />
      </div>
    </div>
  )
}
