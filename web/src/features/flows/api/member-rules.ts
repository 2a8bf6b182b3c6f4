import type { Profile } from '@/entities/profile/profile'
import type { FlowMember } from './flow-types'

/** Whether the user manages the flow's members: their own row is an owner's or an admin's. */
export function canManageMembers(members: FlowMember[], userId: string | undefined): boolean {
  const own = members.find((member) => member.user_id === userId)
  return own?.role === 'owner' || own?.role === 'admin'
}

/** Whether a manager is offered to remove this row: never their own, never the only owner. */
export function canRemoveMember(
  member: FlowMember,
  members: FlowMember[],
  userId: string | undefined,
): boolean {
  if (member.user_id === userId) return false
  if (member.role !== 'owner') return true
  return members.filter((other) => other.role === 'owner').length > 1
}

/**
 * The people who can still be added: not yet members, and with a search text only those whose
 * shown name or username contains it, ignoring case.
 */
export function memberCandidates(
  profiles: Profile[],
  existingMemberIds: string[],
  search: string,
): Profile[] {
  const existing = new Set(existingMemberIds)
  const needle = search.toLowerCase()
  return profiles.filter((profile) => {
    if (existing.has(profile.id)) return false
    if (!needle) return true
    const shown = (profile.full_name || profile.username || '').toLowerCase()
    return shown.includes(needle) || (profile.username ?? '').toLowerCase().includes(needle)
  })
}
