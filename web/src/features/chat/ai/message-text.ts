import type { UIMessage } from 'ai'

/** What a chat message shows: its text parts joined; other parts are not shown. */
export function messageText(message: Pick<UIMessage, 'parts'>): string {
  return message.parts.map((part) => (part.type === 'text' ? part.text : '')).join('')
}
