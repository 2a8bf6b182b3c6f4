import { getInitials } from '@/lib/initials'
import type { Channel, ChatProfile } from '@/features/chat/api/chat-types'

/** How the sidebar names a conversation and whose faces it shows for it. */
export interface DirectMessagePeer {
  displayName: string
  isGroup: boolean
  /** The other members' profiles. */
  members: ChatProfile[]
}

/**
 * A group is named by its channel name; a direct conversation by the other person's full name,
 * else username, else `unknownName`.
 */
export function directMessagePeer(
  channel: Pick<Channel, 'name' | 'channel_type' | 'kb_channel_members'>,
  userId: string | undefined,
  unknownName: string,
): DirectMessagePeer {
  const members = (channel.kb_channel_members ?? [])
    .filter((member) => member.user_id !== userId)
    .flatMap((member) => (member.kb_profiles ? [member.kb_profiles] : []))
  if (channel.channel_type === 'group_dm') return { displayName: channel.name, isGroup: true, members }
  const other = members[0]
  return {
    displayName: other?.full_name || other?.username || unknownName,
    isGroup: false,
    members,
  }
}

/** An avatar's letters: of the full name, else the username, else "U". */
export function profileInitials(profile: Pick<ChatProfile, 'full_name' | 'username'>): string {
  return getInitials(profile.full_name || profile.username || 'U')
}

/** The people whose full name or username holds the search text, ignoring case; all for none. */
export function matchingPeople<P extends Pick<ChatProfile, 'full_name' | 'username'>>(
  people: P[],
  search: string,
): P[] {
  const wanted = search.trim().toLocaleLowerCase()
  if (!wanted) return people
  return people.filter((person) =>
    [person.full_name, person.username].some((name) => name?.toLocaleLowerCase().includes(wanted)),
  )
}
