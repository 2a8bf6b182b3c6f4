import type { WorkspaceRole } from '@/entities/workspace/workspace'

/** Owners and admins manage a workspace's settings; no role counts as a plain member. */
export const isManager = (role: WorkspaceRole | null | undefined) => role === 'owner' || role === 'admin'
