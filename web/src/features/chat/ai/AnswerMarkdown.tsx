import { memo, useState } from 'react'
import ReactMarkdown, { defaultUrlTransform } from 'react-markdown'
import remarkGfm from 'remark-gfm'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import { chatMarkdownComponents } from '@/features/chat/components/MessageContent'
import { answerBlocks, type AnswerBlocks, type SplitList } from './answer-blocks'
import { useOncePerFrame } from './use-once-per-frame'

const TEXT_CLASSES =
  'text-sm break-words [&_code]:rounded [&_code]:bg-muted [&_code]:px-1 [&_h2]:mt-2 [&_h2]:font-semibold [&_h3]:mt-2 [&_h3]:font-medium [&_ol]:list-decimal [&_ol]:ps-5 [&_p]:my-1 [&_pre]:overflow-x-auto [&_table]:text-xs [&_td]:border [&_td]:px-1 [&_th]:border [&_th]:px-1 [&_ul]:list-disc [&_ul]:ps-5'

interface Tree {
  children: { type: string; tagName?: string; children?: unknown }[]
}

// Items of a list drawn apart: the list around them is drawn once, by `ListBlock`.
const unwrapList = () => (tree: Tree) => {
  const list = tree.children.find((node) => node.type === 'element')
  if (list?.tagName === 'ul' || list?.tagName === 'ol') tree.children = list.children as Tree['children']
}

const Markdown = memo(function Markdown({ text, items = false }: { text: string; items?: boolean }) {
  return (
    <ReactMarkdown
      remarkPlugins={[remarkGfm]}
      rehypePlugins={items ? [unwrapList] : undefined}
      urlTransform={defaultUrlTransform}
      components={chatMarkdownComponents}
    >
      {text}
    </ReactMarkdown>
  )
})

function ListBlock({ list, growing = '' }: { list: SplitList; growing?: string }) {
  const items = [...list.items.map((item, i) => <Markdown key={i} text={item} items />)]
  if (growing) items.push(<Markdown key={items.length} text={growing} items />)
  return list.ordered ? (
    <ol start={list.start !== null && list.start !== 1 ? list.start : undefined}>{items}</ol>
  ) : (
    <ul>{items}</ul>
  )
}

/** What the blocks draw: each finished one as it was drawn, and the growing one. */
export function AnswerBlocksView({ blocks }: { blocks: AnswerBlocks }) {
  const { text } = blocks
  if (blocks.whole) return <Markdown text={text} />
  // One list of keys, so the growing block keeps its key when it is finished and the next begins.
  const drawn = blocks.done.map((block, i) =>
    typeof block === 'string' ? <Markdown key={i} text={block} /> : <ListBlock key={i} list={block} />,
  )
  if (blocks.list) {
    drawn.push(
      <ListBlock
        key={drawn.length}
        list={blocks.list}
        growing={text.slice(blocks.tailStart, blocks.listEnd)}
      />,
    )
    if (blocks.listEnd < text.length)
      drawn.push(<Markdown key={drawn.length} text={text.slice(blocks.listEnd)} />)
  } else drawn.push(<Markdown key={drawn.length} text={text.slice(blocks.tailStart)} />)
  return drawn
}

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
      <AnswerBlocksView blocks={blocks} />
    </div>
  )
}
