import type { Message } from '@/features/chat/api/chat-types'

/** Far from 0, so older rows can always be put above the first one. */
export const FIRST_ITEM_INDEX = 100_000

export type ListItem =
  | { type: 'date-separator'; key: string; date: Date }
  | { type: 'unread-separator'; key: 'unread-separator'; count: number }
  | { type: 'message'; key: string; message: Message; grouped: boolean }

/**
 * The rows of a conversation in one pass: a date line before each new local day, one unread line
 * before the first message newer than the last read time that someone else wrote (with the count
 * of all such messages held), and the messages, each grouped under the one just before when that
 * row is a message by the same author.
 */
export function buildListItems(
  messages: Message[],
  lastReadAt: string | null,
  userId: string | undefined,
): ListItem[] {
  const readUntil = lastReadAt ? Date.parse(lastReadAt) : null
  const unreadByOthers = (m: Message) =>
    readUntil !== null && m.user_id !== userId && Date.parse(m.created_at) > readUntil
  const unread = readUntil === null ? 0 : messages.filter(unreadByOthers).length
  const items: ListItem[] = []
  let day = ''
  let unreadShown = false
  for (const message of messages) {
    const date = new Date(message.created_at)
    const dayText = date.toDateString()
    if (dayText !== day) {
      items.push({ type: 'date-separator', key: `date-${dayText}`, date })
      day = dayText
    }
    if (!unreadShown && unread > 0 && unreadByOthers(message)) {
      items.push({ type: 'unread-separator', key: 'unread-separator', count: unread })
      unreadShown = true
    }
    const before = items.at(-1)
    const grouped = before?.type === 'message' && before.message.user_id === message.user_id
    items.push({ type: 'message', key: message.id, message, grouped })
  }
  return items
}

/**
 * The rows to draw. While older messages may still come, the oldest one held is left out: it only
 * sets the date line and the grouping of the one after it, so that no drawn row changes, and none
 * moves, when the older page comes in above. The unread line stays, at the top, when it stood
 * before that message; a lone message held is drawn all the same.
 */
export function rowsToDraw(items: ListItem[], olderToCome: boolean): ListItem[] {
  if (!olderToCome) return items
  const oldest = items.findIndex((item) => item.type === 'message')
  if (oldest === -1) return items
  const drawn = items.slice(oldest + 1)
  if (!drawn.some((item) => item.type === 'message')) return items
  const unread = items.slice(0, oldest).find((item) => item.type === 'unread-separator')
  if (!unread) return drawn
  // After the date line of its day, as everywhere else.
  const at = drawn[0]?.type === 'date-separator' ? 1 : 0
  return [...drawn.slice(0, at), unread, ...drawn.slice(at)]
}

/**
 * The virtual list's first index after its rows changed: it drops by exactly the rows that came
 * above the first message still held (older messages with their separators), so every row already
 * seen keeps its index and stays where it is on the screen; rows added below change nothing.
 */
export function nextFirstItemIndex(before: ListItem[], after: ListItem[], firstIndex: number): number {
  const at = new Map(after.map((item, i) => [item.key, i]))
  for (let i = 0; i < before.length; i++) {
    const item = before[i]!
    if (item.type !== 'message') continue
    const now = at.get(item.key)
    if (now === undefined) continue
    return firstIndex - Math.max(0, now - i)
  }
  return firstIndex
}
