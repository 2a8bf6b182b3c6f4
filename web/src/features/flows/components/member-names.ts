import type { Profile } from '@/entities/profile/profile'

type Named = Pick<Profile, 'full_name' | 'username'> | null | undefined

/** The name the member lists show: the full name, else the username, else none. */
export function shownMemberName(profile: Named): string | null {
  return profile?.full_name || profile?.username || null
}
