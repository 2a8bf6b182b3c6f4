import type { Tables } from '@/lib/database.types'

export type WorkspaceRole = Tables<'kb_workspace_members'>['role']

/** A row of `kb_workspaces` as the client holds it: with the signed-in user's role in it. */
export type Workspace = Tables<'kb_workspaces'> & { role: WorkspaceRole }
