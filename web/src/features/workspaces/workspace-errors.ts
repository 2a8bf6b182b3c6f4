export const WORKSPACE_ID_REQUIRED = 'Workspace ID is required'
export const WORKSPACE_SLUG_REQUIRED = 'Workspace slug is required'
export const INVALID_SLUG = 'Invalid slug format. Use 2-30 lowercase letters, numbers, and hyphens.'
export const SLUG_TAKEN = 'This slug is already taken. Please choose a different one.'
