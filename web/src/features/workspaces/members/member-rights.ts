import type { WorkspaceRole } from '@/entities/workspace/workspace'

/** Owners and admins manage members, links and invitations; a missing role counts as "member". */
export function isManagerRole(role: WorkspaceRole | null | undefined): boolean {
  return role === 'owner' || role === 'admin'
}

interface MemberRow {
  user_id: string
  role: WorkspaceRole
}

/** A manager changes and removes others who are not owners; never an owner's row, never one's own. */
export function canManageMember(
  viewer: { userId: string | undefined; role: WorkspaceRole | null | undefined },
  row: MemberRow,
): boolean {
  return isManagerRole(viewer.role) && row.user_id !== viewer.userId && row.role !== 'owner'
}

export const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/

export type EmailProblem = 'emailRequired' | 'emailInvalid' | null

/** What is wrong with an address as typed: blanks around it fail too. */
export function emailProblem(address: string): EmailProblem {
  if (!address.trim()) return 'emailRequired'
  return EMAIL_PATTERN.test(address) ? null : 'emailInvalid'
}
