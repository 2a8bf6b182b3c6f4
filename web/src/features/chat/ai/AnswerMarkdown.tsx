import { memo, useState } from 'react'
import ReactMarkdown, { defaultUrlTransform } from 'react-markdown'
import remarkGfm from 'remark-gfm'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import { chatMarkdownComponents } from '@/features/chat/components/MessageContent'
import { answerBlocks } from './answer-blocks'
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

/**
 * An AI answer as markdown under the chat's rules (no raw markup, pictures from our storage only).
 * While it streams, its finished blocks keep what they drew; only the last, growing one is drawn again.
 */
export function AnswerMarkdown({ text, className }: { text: string; className?: string }) {
  const shown = useOncePerFrame(text)
  const [blocks, setBlocks] = useState(() => answerBlocks(shown))
  // Each new text continues from the blocks of the last one, so the finished ones are not lexed again.
  if (blocks.text !== shown) setBlocks(answerBlocks(shown, blocks))
  return (
    <div data-slot="ai-answer" dir={textDirection(shown)} className={cn(TEXT_CLASSES, className)}>
      {blocks.whole ? (
        <Markdown text={shown} />
      ) : (
        // One list, so the growing block keeps its key when it is finished and the next one begins.
        [...blocks.done, shown.slice(blocks.tailStart)].map((block, i) => <Markdown key={i} text={block} />)
      )}
    </div>
  )
}
