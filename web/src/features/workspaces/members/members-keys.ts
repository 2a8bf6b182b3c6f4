import { workspaceKeys } from '@/features/workspaces/workspace-keys'

/** Cache keys of links, join requests and e-mail invitations; the workspace ones sit under its prefix. */
export const membersKeys = {
  invites: workspaceKeys.invites,
  joinRequests: (workspaceId: string | null | undefined) =>
    ['workspaces', workspaceId ?? '', 'joinRequests'] as const,
  emailInvites: (workspaceId: string | null | undefined) =>
    ['workspaces', workspaceId ?? '', 'emailInvites'] as const,
  inviteByCode: (code: string | undefined) => ['invite', code ?? ''] as const,
  userJoinRequests: (workspaceId: string | null | undefined) =>
    ['userJoinRequest', workspaceId ?? ''] as const,
  userJoinRequest: (workspaceId: string | null | undefined, userId: string | undefined) =>
    ['userJoinRequest', workspaceId ?? '', userId ?? ''] as const,
  emailInvite: (token: string | undefined) => ['emailInvite', token ?? ''] as const,
}
