import type { List, RootContent } from 'mdast'
import remarkGfm from 'remark-gfm'
import remarkParse from 'remark-parse'
import { unified } from 'unified'

// The same syntax the answer is drawn with, so blocks split where the drawing would.
const lexer = unified().use(remarkParse).use(remarkGfm)

/** A tight list drawn item by item: a long one is lexed far more slowly than its length suggests. */
export interface SplitList {
  ordered: boolean
  start: number | null
  /** Its finished items' markdown, each as it stands in the answer. */
  items: string[]
}

/**
 * A streamed answer cut into its top-level markdown blocks. `done` blocks can no longer change
 * as text is added, so they are drawn once; only the text from `tailStart` on is lexed again.
 */
export interface AnswerBlocks {
  text: string
  done: (string | SplitList)[]
  /** The list still growing, when the last block is one: its items from `tailStart` to `listEnd`. */
  list: (SplitList & { begin: number }) | null
  listEnd: number
  tailStart: number
  /** A list that turned loose is drawn as one block; this is where it begins. */
  wholeListAt: number
  /**
   * Link or footnote definitions reach across blocks (a reference may come before them), so an
   * answer with one is drawn as a whole.
   */
  whole: boolean
}

const twoLinesFrom = (text: string, from: number) => {
  const first = text.indexOf('\n', from)
  return first !== -1 && text.indexOf('\n', first + 1) !== -1
}

const startOf = (node: RootContent) => node.position!.start.offset!
const endOf = (node: RootContent) => node.position!.end.offset!

const splittable = (list: List) =>
  !list.spread && list.children.every((item) => !item.spread && typeof item.checked !== 'boolean')

const whole = (text: string): AnswerBlocks => ({
  text,
  done: [],
  list: null,
  listEnd: 0,
  tailStart: 0,
  wholeListAt: -1,
  whole: true,
})

/** The blocks of `text`, continuing from those of the text it grew from when it did. */
export function answerBlocks(text: string, before?: AnswerBlocks): AnswerBlocks {
  const grown = before !== undefined && text.startsWith(before.text)
  if (grown && before.whole) return { ...before, text }
  const state: AnswerBlocks = grown
    ? {
        ...before,
        text,
        done: [...before.done],
        list: before.list && { ...before.list, items: [...before.list.items] },
      }
    : { text, done: [], list: null, listEnd: 0, tailStart: 0, wholeListAt: -1, whole: false }
  for (;;) {
    const offset = state.tailStart
    const tail = text.slice(offset)
    const blocks = lexer.parse(tail).children
    if (blocks.some((b) => b.type === 'definition' || b.type === 'footnoteDefinition')) return whole(text)
    let next = 0
    if (state.list) {
      const first = blocks[0]
      if (first?.type !== 'list' || !splittable(first)) {
        // A blank line made the list loose, which changes how each of its items is drawn.
        state.tailStart = state.wholeListAt = state.list.begin
        state.list = null
        continue
      }
      if (!takeItems(state, first, tail, offset, blocks[1])) return state
      next = 1
    }
    // A block is finished once the next one has begun with two whole lines: a partial first line
    // ("#" before "#x") or a table's header without its delimiter row may still join the block.
    for (; next + 1 < blocks.length && twoLinesFrom(tail, startOf(blocks[next + 1]!)); next++) {
      state.done.push(tail.slice(startOf(blocks[next]!), endOf(blocks[next]!)))
      state.tailStart = offset + startOf(blocks[next + 1]!)
    }
    const open = blocks[next]
    if (open?.type === 'list' && splittable(open) && offset + startOf(open) !== state.wholeListAt) {
      state.list = {
        ordered: open.ordered === true,
        start: open.start ?? null,
        items: [],
        begin: offset + startOf(open),
      }
      takeItems(state, open, tail, offset, undefined)
    }
    return state
  }
}

/**
 * Moves the list's finished items into it; when the block after the list has begun, the list is
 * finished and goes to `done`. Answers whether it did.
 */
function takeItems(
  state: AnswerBlocks,
  list: List,
  tail: string,
  offset: number,
  after: RootContent | undefined,
): boolean {
  const items = list.children
  const growing = state.list!
  let i = 0
  for (; i + 1 < items.length && twoLinesFrom(tail, startOf(items[i + 1]!)); i++) {
    growing.items.push(tail.slice(startOf(items[i]!), endOf(items[i]!)))
    state.tailStart = offset + startOf(items[i + 1]!)
  }
  state.listEnd = offset + endOf(list)
  if (!after || i + 1 < items.length || !twoLinesFrom(tail, startOf(after))) return false
  growing.items.push(tail.slice(startOf(items[i]!), endOf(items[i]!)))
  state.done.push({ ordered: growing.ordered, start: growing.start, items: growing.items })
  state.list = null
  state.tailStart = offset + startOf(after)
  return true
}
