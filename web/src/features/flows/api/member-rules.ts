import type { Profile } from '@/entities/profile/profile'
import { FLOW_ROLES, type FlowMember, type FlowRole } from './flow-types'

/** The user's own role in the flow, or none when they are not in it. */
export function ownFlowRole(members: FlowMember[], userId: string | undefined): FlowRole | undefined {
  return members.find((member) => member.user_id === userId)?.role
}

/** Whether the user manages the flow's members: their own row is an owner's or an admin's. */
export function canManageMembers(members: FlowMember[], userId: string | undefined): boolean {
  const own = ownFlowRole(members, userId)
  return own === 'owner' || own === 'admin'
}

/** Whether the role may change the flow itself (its name, icon, description): all but viewers. */
export function canEditFlow(role: FlowRole | undefined): boolean {
  return role !== undefined && role !== 'viewer'
}

/** The roles the user may give: an owner every one, an admin all but "owner", anyone else none. */
export function grantableRoles(members: FlowMember[], userId: string | undefined): readonly FlowRole[] {
  const own = ownFlowRole(members, userId)
  if (own === 'owner') return FLOW_ROLES
  if (own === 'admin') return FLOW_ROLES.filter((role) => role !== 'owner')
  return []
}

/**
 * Whether the user may change this row's role or remove it: a manager, never on their own row, and
 * on an owner's only as an owner (so the flow's only owner, being the user, is never offered).
 */
export function canManageMember(
  member: FlowMember,
  members: FlowMember[],
  userId: string | undefined,
): boolean {
  if (member.user_id === userId || !canManageMembers(members, userId)) return false
  return member.role !== 'owner' || ownFlowRole(members, userId) === 'owner'
}

/** What the add dialog shows of a person. */
export type Candidate = Pick<Profile, 'id' | 'full_name' | 'username' | 'avatar_url'>

/**
 * The people who can still be added: the flow's workspace members not yet in it, and with a search
 * text only those whose shown name or username contains it, ignoring case.
 */
export function memberCandidates(
  people: Candidate[],
  existingMemberIds: string[],
  search: string,
): Candidate[] {
  const existing = new Set(existingMemberIds)
  const needle = search.toLowerCase()
  return people.filter((person) => {
    if (existing.has(person.id)) return false
    if (!needle) return true
    const shown = (person.full_name || person.username || '').toLowerCase()
    return shown.includes(needle) || (person.username ?? '').toLowerCase().includes(needle)
  })
}
