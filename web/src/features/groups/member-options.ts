import type { Option } from '@/components/ui/multiple-selector'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'

/** A workspace member as a choice of the member pickers; the chip keeps a shorter fallback. */
export function memberOption(member: WorkspaceMember, unknown: string): Option {
  const profile = member.kb_profiles
  return {
    value: member.user_id,
    label: profile?.full_name || profile?.username || profile?.id || unknown,
  }
}

/** The chip of a chosen member: the full name, else the username, else the fallback. */
export function memberChip(member: WorkspaceMember | undefined, option: Option, unknownUser: string): Option {
  const profile = member?.kb_profiles
  return { ...option, label: profile?.full_name || profile?.username || unknownUser }
}

/** The workspace members not yet in the group. */
export function memberCandidates(members: WorkspaceMember[], existingMemberIds: readonly string[]) {
  const existing = new Set(existingMemberIds)
  return members.filter((member) => !existing.has(member.user_id))
}
