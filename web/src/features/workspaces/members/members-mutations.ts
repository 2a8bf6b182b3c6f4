import { FunctionsHttpError } from '@supabase/supabase-js'
import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import { changedRow } from '@/lib/row-writes'
import { useAuthStore } from '@/stores/auth-store'
import { signedInUserId } from '@/stores/signed-in-user'
import { useWorkspaceStore } from '@/stores/workspace'
import { workspaceKeys } from '@/features/workspaces/workspace-keys'
import type { WorkspaceRole } from '@/entities/workspace/workspace'
import { myPendingInvitesKeys } from '@/entities/workspace/my-pending-invites'
import { membersKeys } from './members-keys'
import { InvitationRefusedError, outcomeError } from './invitation-refusals'
import type { InvitationOutcome, WorkspaceInvite, WorkspaceJoinRequest } from './invitation-types'

const DUPLICATE = '23505'

export type InviteRole = Exclude<WorkspaceRole, 'owner'>

export interface CreateInviteInput {
  workspaceId: string
  role?: InviteRole
  expiresAt?: string
  maxUses?: number
  requiresApproval?: boolean
}

export function useCreateInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (input: CreateInviteInput): Promise<WorkspaceInvite> => {
      const userId = signedInUserId()
      const code = await backendClient.rpc('generate_invite_code')
      if (code.error) throw code.error
      return changedRow(
        backendClient
          .from('kb_workspace_invites')
          .insert({
            workspace_id: input.workspaceId,
            invite_code: code.data,
            role: input.role ?? 'member',
            requires_approval: input.requiresApproval ?? true,
            created_by: userId,
            ...(input.expiresAt !== undefined ? { expires_at: input.expiresAt } : {}),
            ...(input.maxUses !== undefined ? { max_uses: input.maxUses } : {}),
          })
          .select()
          .single(),
        'createInvite',
      )
    },
    onSuccess: (row) => void cache.invalidateQueries({ queryKey: membersKeys.invites(row.workspace_id) }),
  })
}

export function useDeactivateInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ inviteId }: { inviteId: string; workspaceId: string }) => {
      signedInUserId()
      return changedRow(
        backendClient
          .from('kb_workspace_invites')
          .update({ is_active: false })
          .eq('id', inviteId)
          .select()
          .single(),
        'deactivateInvite',
      )
    },
    onSuccess: (_row, { workspaceId }) =>
      void cache.invalidateQueries({ queryKey: membersKeys.invites(workspaceId) }),
  })
}

/** The workspace the person now belongs to is listed and becomes the current one. */
function enterWorkspace(cache: QueryClient, workspaceId: string | null) {
  void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
  if (workspaceId) useWorkspaceStore.getState().setCurrentWorkspaceId(workspaceId)
}

export function useJoinWorkspace() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (code: string): Promise<InvitationOutcome> => {
      const userId = signedInUserId()
      const { data, error } = await backendClient.rpc('validate_and_use_invite', {
        p_invite_code: code,
        p_user_id: userId,
      })
      if (error) throw error
      const first = data[0]
      if (!first) throw new Error('Invalid invite code')
      if (!first.success) throw outcomeError(first, 'Failed to join workspace')
      return first
    },
    onSuccess: (row) => enterWorkspace(cache, row.workspace_id),
  })
}

export function useCreateJoinRequest() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ workspaceId, inviteId }: { workspaceId: string; inviteId: string }) => {
      const userId = signedInUserId()
      const { data, error } = await backendClient
        .from('kb_workspace_join_requests')
        .insert({ workspace_id: workspaceId, user_id: userId, invite_id: inviteId, status: 'pending' })
        .select()
        .single()
      if (error?.code === DUPLICATE) throw new Error('You have already requested to join this workspace')
      if (error) throw error
      return data
    },
    onSuccess: (row) =>
      void cache.invalidateQueries({ queryKey: membersKeys.userJoinRequests(row.workspace_id) }),
  })
}

/** One backend call: the membership with the request's role and the request marked, or nothing. */
export function useApproveJoinRequest() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      requestId,
    }: {
      requestId: string
      workspaceId: string
    }): Promise<WorkspaceJoinRequest> => {
      signedInUserId()
      const { data, error } = await backendClient.rpc('approve_join_request', { p_request_id: requestId })
      if (error) throw error
      return data
    },
    onSuccess: (_row, { workspaceId }) => {
      void cache.invalidateQueries({ queryKey: membersKeys.joinRequests(workspaceId) })
      void cache.invalidateQueries({ queryKey: workspaceKeys.members(workspaceId) })
    },
  })
}

export function useDenyJoinRequest() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      requestId,
      denialReason,
    }: {
      requestId: string
      workspaceId: string
      denialReason?: string
    }) => {
      const userId = signedInUserId()
      return changedRow(
        backendClient
          .from('kb_workspace_join_requests')
          .update({
            status: 'denied',
            reviewed_at: new Date().toISOString(),
            reviewed_by: userId,
            denial_reason: denialReason || null,
          })
          .eq('id', requestId)
          .select()
          .single(),
        'denyJoinRequest',
      )
    },
    onSuccess: (_row, { workspaceId }) =>
      void cache.invalidateQueries({ queryKey: membersKeys.joinRequests(workspaceId) }),
  })
}

export interface SendEmailInviteInput {
  workspaceId: string
  email: string
  role: InviteRole
}

/** Calls the sending function, which stores (or replaces) the invitation and mails it. */
async function sendEmailInvite(input: SendEmailInviteInput, fallback: string): Promise<unknown> {
  if (!useAuthStore.getState().user) throw new Error('Not authenticated')
  const { data, error } = await backendClient.functions.invoke('kb_send_workspace_invite', { body: input })
  if (error) {
    const answer =
      error instanceof FunctionsHttpError
        ? ((await (error.context as Response).json().catch(() => null)) as { error?: string } | null)
        : null
    throw new Error(answer?.error || fallback)
  }
  return data
}

export function useSendEmailInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: (input: SendEmailInviteInput) => sendEmailInvite(input, 'Failed to send invite'),
    // Also on failure: an invitation saved but not mailed is listed, ready to be resent.
    onSettled: (_data, _error, { workspaceId }) =>
      void cache.invalidateQueries({ queryKey: membersKeys.emailInvites(workspaceId) }),
  })
}

export function useCancelEmailInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ inviteId }: { inviteId: string; workspaceId: string }) => {
      signedInUserId()
      return changedRow(
        backendClient
          .from('kb_workspace_email_invites')
          .update({ status: 'cancelled' })
          .eq('id', inviteId)
          .select()
          .single(),
        'cancelEmailInvite',
      )
    },
    onSuccess: (_row, { workspaceId }) =>
      void cache.invalidateQueries({ queryKey: membersKeys.emailInvites(workspaceId) }),
  })
}

/** One call of the sending function, which replaces the old invitation by a new one, or changes nothing. */
export function useResendEmailInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: ({ workspaceId, email, role }: { inviteId: string } & SendEmailInviteInput) =>
      sendEmailInvite({ workspaceId, email, role }, 'Failed to resend invite'),
    onSettled: (_data, _error, { workspaceId }) =>
      void cache.invalidateQueries({ queryKey: membersKeys.emailInvites(workspaceId) }),
  })
}

export function useAcceptEmailInvite() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (token: string): Promise<InvitationOutcome> => {
      signedInUserId()
      const { data, error } = await backendClient.rpc('accept_email_invite', { p_invite_token: token })
      if (error) throw error
      const first = data[0]
      if (!first || !first.success) throw outcomeError(first, 'Failed to accept invite')
      return first
    },
    onSuccess: (row, token) => {
      enterWorkspace(cache, row.workspace_id)
      void cache.invalidateQueries({ queryKey: myPendingInvitesKeys.all() })
      void cache.invalidateQueries({ queryKey: membersKeys.emailInvite(token) })
    },
    onError: (error, token) => {
      if (error instanceof InvitationRefusedError)
        void cache.invalidateQueries({ queryKey: membersKeys.emailInvite(token) })
    },
  })
}
