import { TEXT_LIMITS } from '@/lib/text-limits'
import type { ChatProfile } from './chat-types'

const nameOf = (p: Pick<ChatProfile, 'full_name' | 'username'>) => p.full_name || p.username || 'Unknown'

/**
 * The name of a new group conversation without a given one, from at most three of the others'
 * profiles: all three names, or two and "+" the number of the others left out; long names are
 * cut to the longest channel name the server stores.
 */
export function groupConversationName(
  profiles: Pick<ChatProfile, 'full_name' | 'username'>[],
  otherCount: number,
): string {
  if (profiles.length === 0) return `Group (${otherCount + 1})`
  const names = profiles.slice(0, 3).map(nameOf)
  const name = otherCount <= 3 ? names.join(', ') : `${names.slice(0, 2).join(', ')} +${otherCount - 2}`
  return Array.from(name).slice(0, TEXT_LIMITS.channelName).join('')
}
