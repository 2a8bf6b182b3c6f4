import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { getInitials } from '@/lib/initials'
import type { Profile } from '@/lib/profile'
import { cn } from '@/lib/utils'

export interface MemberAvatarProps {
  profile: Pick<Profile, 'id' | 'full_name' | 'username' | 'avatar_url'> | null
  className?: string
}

/** A person's picture, else the initials of their name. */
export function MemberAvatar({ profile, className }: MemberAvatarProps) {
  return (
    <Avatar className={cn('size-full', className)}>
      <AvatarImage src={profile?.avatar_url ?? undefined} alt="" />
      <AvatarFallback className="text-xs font-medium">
        {getInitials(profile?.full_name || profile?.username)}
      </AvatarFallback>
    </Avatar>
  )
}
