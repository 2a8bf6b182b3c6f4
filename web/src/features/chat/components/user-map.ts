import { useMemo } from 'react'
import type { Channel } from '@/features/chat/api/chat-types'
import { useMentionMembers } from '@/features/chat/api/mention-members'

/** The people a conversation's mentions may name, by username in lower case: "@Ada" is ada. */
export type UserMap = ReadonlyMap<string, { full_name: string | null; username: string | null }>

/** The user map of a channel: whom its composer offers to mention. */
export function useUserMap(channel: Channel | null | undefined): UserMap {
  const { members } = useMentionMembers(channel)
  // Some scopes hand a new list on every draw: the map changes only with the names in it, so the
  // memoised messages are not all drawn again.
  const names = JSON.stringify(members.filter((m) => !!m.username).map((m) => [m.username, m.full_name]))
  return useMemo(
    () =>
      new Map(
        (JSON.parse(names) as [string, string | null][]).map(([username, full_name]) => [
          username.toLowerCase(),
          { full_name, username },
        ]),
      ),
    [names],
  )
}
