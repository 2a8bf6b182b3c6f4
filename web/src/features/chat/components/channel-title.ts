import type { TFunction } from 'i18next'
import type { Channel } from '@/features/chat/api/chat-types'

/**
 * What a conversation is called: for a direct one the other person's name (the stored name when
 * their profile cannot be read), otherwise the channel's own name.
 */
export function channelTitle(channel: Channel, userId: string | undefined, t: TFunction): string {
  if (channel.channel_type !== 'dm') return channel.name
  const other = channel.kb_channel_members?.find((m) => m.user_id !== userId)
  if (!other?.kb_profiles) return channel.name
  return other.kb_profiles.full_name || other.kb_profiles.username || t('messages.unknownAuthor')
}
