import type { Tables } from '@/lib/database.types'

export type WorkspaceInvite = Tables<'kb_workspace_invites'>
export type WorkspaceJoinRequest = Tables<'kb_workspace_join_requests'>
export type WorkspaceEmailInvite = Tables<'kb_workspace_email_invites'>

export interface InviteWorkspaceSummary {
  id: string
  name: string
  logo_url: string | null
  slug: string
  description: string | null
}

/** A link as the lookup by code answers it: the link and its workspace's summary. */
export type InviteWithWorkspace = WorkspaceInvite & { kb_workspaces: InviteWorkspaceSummary | null }

export interface PersonSummary {
  id?: string
  full_name: string | null
  username: string | null
  avatar_url: string | null
}

export type JoinRequestWithPerson = WorkspaceJoinRequest & {
  kb_profiles: PersonSummary | null
  kb_workspace_invites: { invite_code: string } | null
}

export type EmailInviteWithInviter = WorkspaceEmailInvite & { inviter: PersonSummary | null }

export type { EmailInviteWithWorkspace } from '@/entities/workspace/my-pending-invites'

/** The first row of the join and accept procedures. */
export interface InvitationOutcome {
  success: boolean | null
  error_message: string | null
  error_code: string | null
  workspace_id: string | null
  workspace_slug?: string | null
}
