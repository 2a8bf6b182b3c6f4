import type { InfiniteData } from '@tanstack/react-query'
import type { Message, MessageAttachment, MessageCursor, MessagePage } from './chat-types'

/**
 * The cached pages, newest page first: the library then reloads them the way the list needs, the
 * newest page and after it each older page from the cursor of the page read just before.
 */
export type MessagePages = InfiniteData<MessagePage, MessageCursor | undefined>

export const FIRST_PAGE_SIZE = 30
export const OLDER_PAGE_SIZE = 50

/** A page from rows read newest first: held oldest first, with the cursor of its oldest row. */
export function pageFromRows(rowsNewestFirst: Message[], limit: number): MessagePage {
  const messages = [...rowsNewestFirst].reverse()
  const oldest = messages[0]
  return {
    messages,
    oldestCursor: oldest ? { createdAt: oldest.created_at, id: oldest.id } : undefined,
    hasMore: rowsNewestFirst.length === limit,
  }
}

export function holdsMessage(data: MessagePages | undefined, id: string): boolean {
  return !!data?.pages.some((page) => page.messages.some((m) => m.id === id))
}

/** Every held message, oldest first. */
export function messagesInOrder(data: InfiniteData<MessagePage, unknown> | undefined): Message[] {
  return data ? [...data.pages].reverse().flatMap((page) => page.messages) : []
}

/** Appends to the newest page, unless nothing is cached yet or the message is already there. */
export function appendMessage(data: MessagePages | undefined, message: Message): MessagePages | undefined {
  if (!data || data.pages.length === 0 || holdsMessage(data, message.id)) return data
  return {
    ...data,
    pages: data.pages.map((page, i) => (i === 0 ? { ...page, messages: [...page.messages, message] } : page)),
  }
}

/** Lays the changed row's own columns over the held message, keeping its author and attachments. */
export function patchMessage(
  data: MessagePages | undefined,
  row: Partial<Message> & { id: string },
): MessagePages | undefined {
  if (!data || !holdsMessage(data, row.id)) return data
  const { kb_profiles: _author, kb_message_attachments: _files, ...columns } = row
  return {
    ...data,
    pages: data.pages.map((page) => ({
      ...page,
      messages: page.messages.map((m) => (m.id === row.id ? { ...m, ...columns } : m)),
    })),
  }
}

export function removeMessage(data: MessagePages | undefined, id: string): MessagePages | undefined {
  if (!data || !holdsMessage(data, id)) return data
  return {
    ...data,
    pages: data.pages.map((page) => ({ ...page, messages: page.messages.filter((m) => m.id !== id) })),
  }
}

/** Adds a picture or recording stored after its message was listed. */
export function addAttachment(
  data: MessagePages | undefined,
  attachment: MessageAttachment,
): MessagePages | undefined {
  if (!data || !holdsMessage(data, attachment.message_id)) return data
  return {
    ...data,
    pages: data.pages.map((page) => ({
      ...page,
      messages: page.messages.map((m) =>
        m.id === attachment.message_id && !m.kb_message_attachments.some((a) => a.id === attachment.id)
          ? { ...m, kb_message_attachments: [...m.kb_message_attachments, attachment] }
          : m,
      ),
    })),
  }
}
