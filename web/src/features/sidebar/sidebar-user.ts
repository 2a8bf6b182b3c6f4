import type { Profile } from '@/entities/profile/profile'
import { avatarAddress } from '@/lib/storage-address'
import type { SidebarUser } from './UserMenu'

/** The account menu's record of the signed-in user: the profile's name, else the e-mail's local part. */
export function sidebarUser(email: string | null | undefined, profile?: Profile | null): SidebarUser {
  const fallback = email ? (email.split('@')[0] ?? 'User') : 'User'
  return {
    name: profile?.full_name?.trim() || fallback,
    email: email ?? '',
    avatar: avatarAddress(profile?.avatar_url) ?? '',
  }
}
