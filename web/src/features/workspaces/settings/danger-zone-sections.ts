import type { WorkspaceRole } from '@/entities/workspace/workspace'

export interface DangerZoneSections {
  transfer: boolean
  leave: boolean
  cannotLeave: boolean
  delete: boolean
}

/**
 * Which sections the danger zone shows a viewer with `role`, given the roles of the other members:
 * an owner hands over only to someone, leaves only beside another owner, and alone may delete.
 */
export function dangerZoneSections(
  role: WorkspaceRole | null,
  otherRoles: readonly WorkspaceRole[],
): DangerZoneSections {
  const owner = role === 'owner'
  const othersExist = otherRoles.length > 0
  const anotherOwner = otherRoles.includes('owner')
  return {
    transfer: owner && othersExist,
    leave: !owner || anotherOwner,
    cannotLeave: owner && !anotherOwner && othersExist,
    delete: owner,
  }
}
