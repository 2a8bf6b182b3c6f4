import { queryOptions, useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { useUserId } from '@/stores/signed-in-user'
import { WORKSPACE_ID_REQUIRED } from '@/features/workspaces/workspace-errors'
import { membersKeys } from './members-keys'
import type {
  EmailInviteWithInviter,
  EmailInviteWithWorkspace,
  InviteWithWorkspace,
  JoinRequestWithPerson,
  WorkspaceInvite,
  WorkspaceJoinRequest,
} from './invitation-types'

const NO_ROW = 'PGRST116'

export function workspaceInvitesQuery(workspaceId: string | null | undefined) {
  return queryOptions({
    queryKey: membersKeys.invites(workspaceId),
    queryFn: async (): Promise<WorkspaceInvite[]> => {
      if (!workspaceId) throw new Error(WORKSPACE_ID_REQUIRED)
      const { data, error } = await backendClient
        .from('kb_workspace_invites')
        .select('*')
        .eq('workspace_id', workspaceId)
        .eq('is_active', true)
        .order('created_at', { ascending: false })
      if (error) throw error
      return data
    },
    enabled: !!workspaceId,
  })
}

export const useWorkspaceInvites = (workspaceId: string | null | undefined) =>
  useQuery(workspaceInvitesQuery(workspaceId))

/** The active link with that code and its workspace's summary, or null; found only by its code. */
export function useInviteByCode(code: string | undefined) {
  const userId = useUserId()
  return useQuery({
    queryKey: membersKeys.inviteByCode(code),
    queryFn: async (): Promise<InviteWithWorkspace | null> => {
      if (!code) throw new Error('Invite code is required')
      const { data, error } = await backendClient.rpc('get_invite_by_code', { p_invite_code: code })
      if (error) throw error
      return (data as InviteWithWorkspace | null) ?? null
    },
    enabled: !!code && !!userId,
    retry: false,
  })
}

/** The signed-in person's latest request for the workspace, or null. */
export function useUserJoinRequest(workspaceId: string | null | undefined) {
  const userId = useUserId()
  return useQuery({
    queryKey: membersKeys.userJoinRequest(workspaceId, userId),
    queryFn: async (): Promise<WorkspaceJoinRequest | null> => {
      if (!workspaceId || !userId) return null
      const { data, error } = await backendClient
        .from('kb_workspace_join_requests')
        .select('*')
        .eq('workspace_id', workspaceId)
        .eq('user_id', userId)
        .order('requested_at', { ascending: false })
        .limit(1)
        .maybeSingle()
      if (error) throw error
      return data
    },
    enabled: !!workspaceId && !!userId,
  })
}

/** A workspace's pending join requests with the requester and the link they came through. */
export function workspaceJoinRequestsQuery(workspaceId: string | null | undefined, enabled = true) {
  return queryOptions({
    queryKey: membersKeys.joinRequests(workspaceId),
    queryFn: async (): Promise<JoinRequestWithPerson[]> => {
      if (!workspaceId) throw new Error(WORKSPACE_ID_REQUIRED)
      const { data, error } = await backendClient
        .from('kb_workspace_join_requests')
        .select(
          '*, kb_profiles!user_id (id, full_name, username, avatar_url), kb_workspace_invites (invite_code)',
        )
        .eq('workspace_id', workspaceId)
        .eq('status', 'pending')
        .order('requested_at', { ascending: false })
      if (error) throw error
      return data
    },
    enabled: enabled && !!workspaceId,
  })
}

export const useWorkspaceJoinRequests = (workspaceId: string | null | undefined, enabled = true) =>
  useQuery(workspaceJoinRequestsQuery(workspaceId, enabled))

/** A workspace's pending e-mail invitations with their sender. */
export function workspaceEmailInvitesQuery(workspaceId: string | null | undefined, enabled = true) {
  return queryOptions({
    queryKey: membersKeys.emailInvites(workspaceId),
    queryFn: async (): Promise<EmailInviteWithInviter[]> => {
      if (!workspaceId) throw new Error(WORKSPACE_ID_REQUIRED)
      const { data, error } = await backendClient
        .from('kb_workspace_email_invites')
        .select('*, inviter:kb_profiles!invited_by (full_name, username, avatar_url)')
        .eq('workspace_id', workspaceId)
        .eq('status', 'pending')
        .order('created_at', { ascending: false })
      if (error) throw error
      return data
    },
    enabled: enabled && !!workspaceId,
  })
}

export const useWorkspaceEmailInvites = (workspaceId: string | null | undefined, enabled = true) =>
  useQuery(workspaceEmailInvitesQuery(workspaceId, enabled))

/** The invitation a token names (any status) with its workspace and sender, or null. */
export function useEmailInviteByToken(token: string | undefined) {
  const userId = useUserId()
  return useQuery({
    queryKey: membersKeys.emailInvite(token),
    queryFn: async (): Promise<EmailInviteWithWorkspace | null> => {
      if (!token) throw new Error('Token is required')
      const { data, error } = await backendClient
        .from('kb_workspace_email_invites')
        .select(
          '*, kb_workspaces (id, name, logo_url, slug), inviter:kb_profiles!invited_by (full_name, username, avatar_url)',
        )
        .eq('invite_token', token)
        .single()
      if (error?.code === NO_ROW) return null
      if (error) throw error
      return data
    },
    enabled: !!token && !!userId,
  })
}
