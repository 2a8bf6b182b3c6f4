export const NO_WORKSPACE_SELECTED = 'No workspace selected'
export const GROUP_ID_REQUIRED = 'Group ID is required'
export const TASK_ID_REQUIRED = 'Task ID is required'
