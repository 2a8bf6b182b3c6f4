import { memo } from 'react'
import ReactMarkdown, { defaultUrlTransform } from 'react-markdown'
import remarkGfm from 'remark-gfm'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import { chatMarkdownComponents } from '@/features/chat/components/MessageContent'
import { useOncePerFrame } from './use-once-per-frame'

const TEXT_CLASSES =
  'text-sm break-words [&_code]:rounded [&_code]:bg-muted [&_code]:px-1 [&_h2]:mt-2 [&_h2]:font-semibold [&_h3]:mt-2 [&_h3]:font-medium [&_ol]:list-decimal [&_ol]:ps-5 [&_p]:my-1 [&_pre]:overflow-x-auto [&_table]:text-xs [&_td]:border [&_td]:px-1 [&_th]:border [&_th]:px-1 [&_ul]:list-disc [&_ul]:ps-5'

const Markdown = memo(function Markdown({ text }: { text: string }) {
  return (
    <ReactMarkdown
      remarkPlugins={[remarkGfm]}
      urlTransform={defaultUrlTransform}
      components={chatMarkdownComponents}
    >
      {text}
    </ReactMarkdown>
  )
})

/** An AI answer as markdown under the chat's rules (no raw markup, pictures from our storage only). */
export function AnswerMarkdown({ text, className }: { text: string; className?: string }) {
  const shown = useOncePerFrame(text)
  return (
    <div data-slot="ai-answer" dir={textDirection(shown)} className={cn(TEXT_CLASSES, className)}>
      <Markdown text={shown} />
    </div>
  )
}
