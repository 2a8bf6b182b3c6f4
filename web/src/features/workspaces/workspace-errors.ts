export const NOT_AUTHENTICATED = 'User not authenticated'
export const WORKSPACE_ID_REQUIRED = 'Workspace ID is required'
export const WORKSPACE_SLUG_REQUIRED = 'Workspace slug is required'
export const INVALID_SLUG = 'Invalid slug format. Use 2-30 lowercase letters, numbers, and hyphens.'
export const SLUG_TAKEN = 'This slug is already taken. Please choose a different one.'
export const NO_WORKSPACE_ACCESS = 'You do not have access to this workspace'

/** The caller is not a member of the workspace asked for; retrying cannot help. */
export class WorkspaceAccessError extends Error {
  constructor() {
    super(NO_WORKSPACE_ACCESS)
    this.name = 'WorkspaceAccessError'
  }
}
