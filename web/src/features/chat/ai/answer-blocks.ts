import remarkGfm from 'remark-gfm'
import remarkParse from 'remark-parse'
import { unified } from 'unified'

// The same syntax the answer is drawn with, so blocks split where the drawing would.
const lexer = unified().use(remarkParse).use(remarkGfm)

/**
 * A streamed answer cut into its top-level markdown blocks. `done` blocks can no longer change
 * as text is added, so they are drawn once; only the text from `tailStart` on is lexed again.
 */
export interface AnswerBlocks {
  text: string
  done: string[]
  tailStart: number
  /**
   * Link or footnote definitions reach across blocks (a reference may come before them), so an
   * answer with one is drawn as a whole.
   */
  whole: boolean
}

const newlinesFrom = (text: string, from: number) => {
  let count = 0
  for (let i = text.indexOf('\n', from); i !== -1 && count < 2; i = text.indexOf('\n', i + 1)) count++
  return count
}

/** The blocks of `text`, continuing from those of the text it grew from when it did. */
export function answerBlocks(text: string, before?: AnswerBlocks): AnswerBlocks {
  const grown = before !== undefined && text.startsWith(before.text)
  if (grown && before.whole) return { ...before, text }
  const done = grown ? [...before.done] : []
  let tailStart = grown ? before.tailStart : 0
  const tail = text.slice(tailStart)
  const blocks = lexer.parse(tail).children
  if (blocks.some((b) => b.type === 'definition' || b.type === 'footnoteDefinition'))
    return { text, done: [], tailStart: 0, whole: true }
  const offset = tailStart
  for (let i = 0; i + 1 < blocks.length; i++) {
    const next = blocks[i + 1]!.position!.start.offset!
    // A block is finished once the next one has begun with two whole lines: a partial first line
    // ("#" before "#x") or a table's header without its delimiter row may still join the block.
    if (newlinesFrom(tail, next) < 2) break
    const block = blocks[i]!.position!
    done.push(tail.slice(block.start.offset, block.end.offset))
    tailStart = offset + next
  }
  return { text, done, tailStart, whole: false }
}
