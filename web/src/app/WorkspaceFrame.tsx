import { WorkspaceLayout } from '@/features/workspaces/WorkspaceLayout'
import { WorkspacePresence } from './WorkspacePresence'

/** The workspace layout with the per-user services the app frame runs around its pages. */
export function WorkspaceFrame() {
  return <WorkspaceLayout pageFrame={WorkspacePresence} />
}
