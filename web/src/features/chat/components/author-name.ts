import type { TFunction } from 'i18next'
import type { Message } from '@/features/chat/api/chat-types'

/** A message's author as a reader names them: full name, else username, else "Unknown User". */
export const authorName = (message: Pick<Message, 'kb_profiles'>, t: TFunction) =>
  message.kb_profiles?.full_name || message.kb_profiles?.username || t('messages.unknownAuthor')
