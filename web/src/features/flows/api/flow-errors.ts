export const NO_WORKSPACE_SELECTED = 'No workspace selected'
export const FLOW_ID_REQUIRED = 'Flow ID is required'
export const TASK_ID_REQUIRED = 'Task ID is required'
export const FLOW_NOT_FOUND = 'Flow not found or access denied'
export const OWNER_NOT_ASSIGNED = 'Owner must be one of the assigned users'
export const NO_FLOW_ACCESS = 'You do not have access to this flow'

/** The caller is not a member of the flow asked for; retrying cannot help. */
export class FlowAccessError extends Error {
  constructor() {
    super(NO_FLOW_ACCESS)
    this.name = 'FlowAccessError'
  }
}

/** Whether a query is worth another try: a refused membership stays refused. */
export function retryUnlessRefused(failureCount: number, error: Error): boolean {
  return !(error instanceof FlowAccessError) && failureCount < 3
}
