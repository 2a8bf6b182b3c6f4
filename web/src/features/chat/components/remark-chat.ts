import { parseMentions } from '@/features/chat/composer/mentions'

interface MdNode {
  type: string
  value?: string
  children?: MdNode[]
  data?: { hName?: string; hProperties?: Record<string, unknown> }
}

const BLOCK_PARENTS = new Set(['root', 'blockquote', 'listItem'])

function mentionNode(content: string, username: string): MdNode {
  return {
    type: 'chatMention',
    data: {
      hName: 'span',
      hProperties: {
        'data-slot': 'mention',
        'data-mention': username,
        className:
          username === 'channel'
            ? 'rounded bg-amber-500/15 px-1 font-medium text-amber-700 dark:text-amber-300'
            : 'rounded bg-primary/10 px-1 font-medium text-primary',
      },
    },
    children: [{ type: 'text', value: content }],
  }
}

function walk(node: MdNode): void {
  if (!node.children) return
  const next: MdNode[] = []
  for (const child of node.children) {
    if (child.type === 'html') {
      // Raw markup in a message is shown as the text it is, never rendered.
      const text: MdNode = { type: 'text', value: child.value ?? '' }
      next.push(BLOCK_PARENTS.has(node.type) ? { type: 'paragraph', children: [text] } : text)
      continue
    }
    if (child.type === 'text' && child.value?.includes('@')) {
      for (const segment of parseMentions(child.value)) {
        next.push(
          segment.type === 'text'
            ? { type: 'text', value: segment.content }
            : mentionNode(segment.content, segment.username),
        )
      }
      continue
    }
    walk(child)
    next.push(child)
  }
  node.children = next
}

/** Mentions become pills inside the markdown tree (so "**hi @bob**" stays bold), and raw markup text. */
export function remarkChat() {
  return (tree: unknown) => walk(tree as MdNode)
}
