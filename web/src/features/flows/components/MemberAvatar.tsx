import { UserAvatar, type UserAvatarSize } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import type { Profile } from '@/entities/profile/profile'

export interface MemberAvatarProps {
  profile: Pick<Profile, 'id' | 'full_name' | 'username' | 'avatar_url'> | null
  size?: UserAvatarSize
}

/** A person of a flow: picture or initials, with whether they are online and what they work on. */
export function MemberAvatar({ profile, size = 'md' }: MemberAvatarProps) {
  return (
    <UserAvatar
      userId={profile?.id}
      src={profile?.avatar_url}
      fallback={getInitials(profile?.full_name || profile?.username)}
      size={size}
    />
  )
}
