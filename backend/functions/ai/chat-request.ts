import type { UIMessage } from 'ai'
import { z } from 'zod'
import { FunctionError, readJson } from '../../src/functions/define'

// What a model is sent of a conversation: its latest turns, each cut to a size a prompt can carry.
const HISTORY_MESSAGES = 30
const MESSAGE_CHARS = 8000

const messageSchema = z.object({
  id: z.string().max(200),
  role: z.enum(['user', 'assistant', 'system']),
  parts: z.array(z.looseObject({ type: z.string() })).max(200),
})

/** The text of a chat message: its text parts joined, the others ignored. */
export function messageText(message: Pick<UIMessage, 'parts'>): string {
  return message.parts.map((part) => (part.type === 'text' ? part.text : '')).join('')
}

export interface ChatTurn {
  role: 'user' | 'assistant'
  text: string
}

/**
 * The conversation as the chat sends it, reduced to its user and assistant texts; the caller's
 * "system" messages are dropped, since the prompt is the server's. The last turn is the question.
 */
export function chatTurns(messages: unknown): ChatTurn[] {
  const parsed = z.array(messageSchema).max(1000).safeParse(messages)
  if (!parsed.success) throw new FunctionError(400, 'messages must be the chat messages')
  const turns = parsed.data
    .filter((m) => m.role !== 'system')
    .map((m) => ({
      role: m.role as ChatTurn['role'],
      text: messageText(m as unknown as UIMessage).slice(0, MESSAGE_CHARS),
    }))
    .slice(-HISTORY_MESSAGES)
  const last = turns.at(-1)
  if (!last || last.role !== 'user' || !last.text.trim()) {
    throw new FunctionError(400, 'The last message must be the question')
  }
  return turns
}

export async function readChatBody(request: Request): Promise<Record<string, unknown>> {
  const body = await readJson(request)
  if (typeof body !== 'object' || body === null || Array.isArray(body)) {
    throw new FunctionError(400, 'The body must be a JSON object')
  }
  return body as Record<string, unknown>
}
