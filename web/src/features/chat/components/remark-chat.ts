import { findMentions } from '@/features/chat/composer/mentions'
import { mentionLabel, mentionPillClass } from './mention-pill'
import type { UserMap } from './user-map'

interface MdNode {
  type: string
  value?: string
  lang?: string | null
  children?: MdNode[]
  position?: { start: { offset?: number }; end: { offset?: number } }
  data?: { hName?: string; hProperties?: Record<string, unknown> }
}

const BLOCK_PARENTS = new Set(['root', 'blockquote', 'listItem'])

function mentionNode(username: string, users: UserMap | undefined): MdNode {
  return {
    type: 'chatMention',
    data: {
      hName: 'span',
      hProperties: {
        'data-slot': 'mention',
        'data-mention': username,
        className: mentionPillClass(username),
      },
    },
    children: [{ type: 'text', value: mentionLabel(username, users) }],
  }
}

/** Where each character of a node's text stands in the message, found past escapes and entities. */
function sourceOffsets(value: string, source: string, node: MdNode): number[] | null {
  let at = node.position?.start.offset
  const end = node.position?.end.offset
  if (at === undefined || end === undefined) return null
  const offsets: number[] = []
  // UTF-16 units, the units of both texts' indexes.
  for (let i = 0; i < value.length; i++) {
    while (at < end && source[at] !== value[i]) at++
    if (at >= end) return null
    offsets.push(at++)
  }
  return offsets
}

/**
 * A node's text split into text and pills, a pill exactly where the message as written holds a
 * mention: the markdown around it (bold, links, escapes) decides nothing.
 */
function withMentions(value: string, node: MdNode, source: string, mentions: Mentions): MdNode[] {
  const offsets = sourceOffsets(value, source, node)
  const parts: MdNode[] = []
  let last = 0
  for (let i = value.indexOf('@'); offsets && i !== -1; i = value.indexOf('@', i + 1)) {
    const username = mentions.at.get(offsets[i] ?? -1)
    if (username === undefined || !value.startsWith(`@${username}`, i)) continue
    if (i > last) parts.push({ type: 'text', value: value.slice(last, i) })
    parts.push(mentionNode(username, mentions.users))
    last = i + username.length + 1
  }
  if (last < value.length) parts.push({ type: 'text', value: value.slice(last) })
  return parts
}

interface Mentions {
  /** The username mentioned at each offset of the message. */
  at: Map<number, string>
  users: UserMap | undefined
}

function walk(node: MdNode, source: string, mentions: Mentions): void {
  if (!node.children) return
  const next: MdNode[] = []
  for (const child of node.children) {
    const value = child.value ?? ''
    if (child.type === 'html') {
      // Raw markup in a message is shown as the text it is, never rendered.
      const text: MdNode = { type: 'text', value }
      next.push(BLOCK_PARENTS.has(node.type) ? { type: 'paragraph', children: [text] } : text)
    } else if (!value.includes('@')) {
      walk(child, source, mentions)
      next.push(child)
    } else if (child.type === 'text') {
      next.push(...withMentions(value, child, source, mentions))
    } else if (child.type === 'inlineCode') {
      // Code mentions too, as the server reads it, so its pill is drawn inside the code.
      next.push({
        type: 'chatCode',
        data: { hName: 'code' },
        children: withMentions(value, child, source, mentions),
      })
    } else if (child.type === 'code') {
      const language = child.lang ? { className: [`language-${child.lang}`] } : {}
      next.push({
        type: 'chatCodeBlock',
        data: { hName: 'pre' },
        children: [
          {
            type: 'chatCode',
            data: { hName: 'code', hProperties: language },
            children: withMentions(value, child, source, mentions),
          },
        ],
      })
    } else {
      walk(child, source, mentions)
      next.push(child)
    }
  }
  node.children = next
}

/** Mentions become pills inside the markdown tree (so "**hi @bob**" stays bold), and raw markup text. */
export function remarkChat(options: { users?: UserMap } = {}) {
  return (tree: unknown, file: { value: unknown }) => {
    const source = String(file.value)
    const at = new Map(findMentions(source).map((m) => [m.start, m.username]))
    walk(tree as MdNode, source, { at, users: options.users })
  }
}
