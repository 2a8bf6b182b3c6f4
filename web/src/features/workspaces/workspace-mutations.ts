import { useMutation, useQueryClient } from '@tanstack/react-query'
import { useEffect } from 'react'
import { backendClient } from '@/lib/backend-client'
import { changedRow, changedRows } from '@/lib/row-writes'
import type { Tables, TablesUpdate } from '@/lib/database.types'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import type { WorkspaceRole } from '@/entities/workspace/workspace'
import { useWorkspaceStore } from '@/stores/workspace'
import { INVALID_SLUG, SLUG_TAKEN } from './workspace-errors'
import { applyCreatedWorkspace } from './workspace-cache'
import { workspaceKeys } from './workspace-keys'
import { isValidSlug } from './slug'
import { signedInUserId } from '@/stores/signed-in-user'

export interface CreateWorkspaceInput {
  name: string
  slug: string
  description?: string
}

type WorkspaceRow = Tables<'kb_workspaces'>

/** The workspace's "general" channel with its creator in it; a failure here never undoes the workspace. */
async function addDefaultChannel(workspaceId: string, userId: string): Promise<void> {
  const channel = await backendClient
    .from('kb_channels')
    .insert({
      name: 'general',
      description: 'General discussions for the workspace',
      workspace_id: workspaceId,
      created_by: userId,
      is_private: false,
    })
    .select()
    .single()
  if (channel.error) {
    console.error('Failed to create default channel:', channel.error)
    return
  }
  const membership = await backendClient
    .from('kb_channel_members')
    .insert({ channel_id: channel.data.id, user_id: userId })
  if (membership.error) console.error('Failed to add creator to default channel:', membership.error)
}

export async function createWorkspace(input: CreateWorkspaceInput): Promise<WorkspaceRow> {
  const userId = signedInUserId()
  if (!isValidSlug(input.slug)) throw new Error(INVALID_SLUG)
  const { data, error } = await backendClient
    .from('kb_workspaces')
    .insert({
      name: input.name,
      slug: input.slug,
      description: input.description,
      is_personal: false,
      created_by: userId,
    })
    .select()
    .single()
  if (error?.code === '23505') throw new Error(SLUG_TAKEN)
  if (error) throw error
  await addDefaultChannel(data.id, userId)
  return data
}

export function useCreateWorkspace() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: createWorkspace,
    onSuccess: (row) => applyCreatedWorkspace(cache, { ...row, role: 'owner' }),
    // A refusal (someone took the slug meanwhile) means the cached answer that it was free is wrong.
    onError: (_error, input) =>
      void cache.invalidateQueries({ queryKey: workspaceKeys.slugCheck(input.slug) }),
  })
}

export function useUpdateWorkspace() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({
      workspaceId,
      updates,
    }: {
      workspaceId: string
      updates: TablesUpdate<'kb_workspaces'>
    }) => {
      signedInUserId()
      return changedRow(
        backendClient.from('kb_workspaces').update(updates).eq('id', workspaceId).select().single(),
        'updateWorkspace',
      )
    },
    onSuccess: (row) => {
      void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
      void cache.invalidateQueries({ queryKey: workspaceKeys.workspace(row.id) })
      useWorkspaceStore.getState().updateWorkspace(row.id, row)
    },
  })
}

export function useDeleteWorkspace() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (workspaceId: string) => {
      signedInUserId()
      await changedRows(
        backendClient.from('kb_workspaces').delete().eq('id', workspaceId).select('id'),
        'deleteWorkspace',
      )
      return workspaceId
    },
    onSuccess: (workspaceId) => {
      void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
      useWorkspaceStore.getState().removeWorkspace(workspaceId)
    },
  })
}

export function useUpdateMemberRole() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ memberId, role }: { memberId: string; role: WorkspaceRole }) => {
      signedInUserId()
      const changed = await changedRow(
        backendClient.from('kb_workspace_members').update({ role }).eq('id', memberId).select().single(),
        'changeMemberRole',
      )
      return changed as Omit<WorkspaceMember, 'kb_profiles'>
    },
    onSuccess: (row) => void cache.invalidateQueries({ queryKey: workspaceKeys.members(row.workspace_id) }),
  })
}

export function useRemoveMember() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ memberId, workspaceId }: { memberId: string; workspaceId: string }) => {
      signedInUserId()
      await changedRows(
        backendClient.from('kb_workspace_members').delete().eq('id', memberId).select('id'),
        'removeMember',
      )
      return { memberId, workspaceId }
    },
    onSuccess: ({ workspaceId }) =>
      void cache.invalidateQueries({ queryKey: workspaceKeys.members(workspaceId) }),
  })
}

export function useLeaveWorkspace() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async (workspaceId: string) => {
      const userId = signedInUserId()
      await changedRows(
        backendClient
          .from('kb_workspace_members')
          .delete()
          .eq('workspace_id', workspaceId)
          .eq('user_id', userId)
          .select('id'),
        'leaveWorkspace',
      )
      return workspaceId
    },
    onMutate: () => ({ currentId: useWorkspaceStore.getState().currentWorkspaceId }),
    onSuccess: (workspaceId, _input, context) => {
      void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
      void cache.invalidateQueries({ queryKey: workspaceKeys.members(workspaceId) })
      const store = useWorkspaceStore.getState()
      const personal = store.getPersonalWorkspace()
      store.removeWorkspace(workspaceId)
      if (context?.currentId === workspaceId) store.setCurrentWorkspaceId(personal?.id ?? null)
    },
  })
}

/** Hands ownership on in one backend call, so a failure never leaves two owners or none. */
export function useTransferOwnership() {
  const cache = useQueryClient()
  return useMutation({
    mutationFn: async ({ workspaceId, newOwnerId }: { workspaceId: string; newOwnerId: string }) => {
      signedInUserId()
      const { error } = await backendClient.rpc('kb_transfer_workspace_ownership', {
        p_workspace_id: workspaceId,
        p_new_owner_id: newOwnerId,
      })
      if (error) throw error
      return { workspaceId, newOwnerId }
    },
    onSuccess: ({ workspaceId }) => {
      void cache.invalidateQueries({ queryKey: workspaceKeys.list() })
      void cache.invalidateQueries({ queryKey: workspaceKeys.members(workspaceId) })
    },
  })
}

export function useUpdateLastWorkspace() {
  return useMutation({
    mutationFn: async (workspaceId: string) => {
      const userId = signedInUserId()
      const { error } = await backendClient
        .from('kb_profiles')
        .update({ last_workspace_id: workspaceId })
        .eq('id', userId)
      if (error) throw error
      return workspaceId
    },
  })
}

/** Records the current workspace in the profile whenever it changes; a failed write shows nothing. */
export function useLastWorkspaceSync(): void {
  const currentId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const { mutate } = useUpdateLastWorkspace()
  useEffect(() => {
    if (currentId) mutate(currentId)
  }, [currentId, mutate])
}
