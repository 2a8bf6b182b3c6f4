import { AiMagicIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useEffect, useRef, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import { AnswerMarkdown } from '@/features/chat/ai/AnswerMarkdown'
import { ChatBubble } from '@/features/chat/ai/ChatBubble'
import { messageText } from '@/features/chat/ai/message-text'
import { ChatInput } from '@/features/chat/composer/ChatInput'
import type { ConsultantContext } from './ai-conversations'
import { useAIConsultantChat } from './useAIConsultantChat'

const SUGGESTIONS = {
  flow: ['overdueTasks', 'timeSpent', 'priorities', 'bottlenecks'],
  workspace: ['projectsAttention', 'teamPerformance', 'recentActivity', 'improvements'],
  task: ['summarize', 'blockers', 'nextSteps', 'history'],
} as const

interface Props {
  context: ConsultantContext
  conversationId: string
  onTitleGenerated?: (title: string) => void
  className?: string
}

/** One stored conversation with the consultant: its turns, the streamed answer and the input. */
export function AIConsultantPanel({ context, conversationId, onTitleGenerated, className }: Props) {
  const { t } = useTranslation()
  const texts = `aiConsultant.${context.type}Context` as const
  const [input, setInput] = useState('')
  const end = useRef<HTMLDivElement>(null)
  const { messages, sendMessage, error, isLoading, isLoadingMessages, stop, regenerate, unsaved } =
    useAIConsultantChat({
      context,
      conversationId,
      onTitleGenerated,
    })
  const last = messages.at(-1)

  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: 'smooth', block: 'end' })
  }, [messages, error])

  if (isLoadingMessages)
    return (
      <div className={cn('flex flex-1 items-center justify-center', className)}>
        <Spinner />
      </div>
    )

  return (
    <div data-slot="ai-consultant-panel" className={cn('flex min-h-0 flex-1 flex-col', className)}>
      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto flex max-w-3xl flex-col gap-4 p-4">
          {messages.length === 0 ? (
            <div className="flex flex-col items-center gap-3 py-8 text-center">
              <HugeiconsIcon icon={AiMagicIcon} className="size-10 text-primary" />
              <h2 className="text-lg font-semibold">{t('aiConsultant.title')}</h2>
              <p className="max-w-md text-sm text-muted-foreground">{t(`${texts}.intro`)}</p>
              <p className="text-sm font-medium">{t('aiConsultant.tryAsking')}</p>
              <div className="flex flex-wrap justify-center gap-2">
                {SUGGESTIONS[context.type].map((key) => {
                  const text = t(
                    `${texts}.suggestions.${key}` as 'aiConsultant.flowContext.suggestions.overdueTasks',
                  )
                  return (
                    <Button
                      key={key}
                      variant="outline"
                      size="sm"
                      className="rounded-full"
                      onClick={() => setInput(text)}
                    >
                      {text}
                    </Button>
                  )
                })}
              </div>
            </div>
          ) : (
            messages.map((message) =>
              message.role === 'user' ? (
                <ChatBubble key={message.id} from="user" label={t('aiConsultant.you')}>
                  <p
                    dir={textDirection(messageText(message))}
                    className="text-sm break-words whitespace-pre-wrap"
                  >
                    {messageText(message)}
                  </p>
                </ChatBubble>
              ) : (
                <ChatBubble key={message.id} from="assistant" label={t('aiConsultant.title')}>
                  <AnswerMarkdown text={messageText(message)} />
                  {unsaved.has(message.id) ? (
                    <p data-slot="ai-not-saved" className="mt-1 text-xs text-destructive">
                      {t('aiConsultant.notSaved')}
                    </p>
                  ) : null}
                </ChatBubble>
              ),
            )
          )}
          {isLoading && last?.role === 'user' && (
            <ChatBubble from="assistant" label={t('aiConsultant.title')}>
              <div className="flex items-center gap-2 text-sm">
                <Spinner size="sm" />
                {t(`${texts}.analyzing`)}
              </div>
            </ChatBubble>
          )}
          {error && (
            <ChatBubble from="error" label={t('aiConsultant.error')}>
              <p data-slot="ai-error" className="text-sm break-words">
                {error.message || t('aiConsultant.somethingWentWrong')}
              </p>
              <Button size="sm" variant="outline" className="mt-2" onClick={() => void regenerate()}>
                {t('aiConsultant.retry')}
              </Button>
            </ChatBubble>
          )}
          <div ref={end} />
        </div>
      </div>
      <div className="mx-auto w-full max-w-3xl p-4">
        {/* Beside the input rather than under the growing answer, so it stays still to be pressed. */}
        {isLoading && (
          <div className="flex justify-center pb-2">
            <Button size="sm" variant="outline" onClick={() => void stop()}>
              {t('aiConsultant.stop')}
            </Button>
          </div>
        )}
        <ChatInput
          value={input}
          onChange={setInput}
          onSubmit={() => {
            if (!input.trim() || isLoading) return
            void sendMessage(input)
            setInput('')
          }}
          placeholder={t(`${texts}.placeholder`)}
          isLoading={isLoading}
          showDictation
        />
      </div>
    </div>
  )
}
