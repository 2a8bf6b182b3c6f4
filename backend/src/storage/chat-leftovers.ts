import type { Queryable } from '../db/queryable'

export interface ChatLeftovers {
  messages: number
  files: number
}

/**
 * Takes back the chat messages the app left empty (it closed between writing a message and
 * storing its pictures) and removes files whose message is gone; the database decides which
 * (kb_sweep_chat_leftovers) and queues the files' bytes for removal.
 */
export async function sweepChatLeftovers(db: Queryable): Promise<ChatLeftovers> {
  const { rows } = await db.query<ChatLeftovers>(
    'select messages, files from public.kb_sweep_chat_leftovers()',
  )
  return rows[0] ?? { messages: 0, files: 0 }
}
