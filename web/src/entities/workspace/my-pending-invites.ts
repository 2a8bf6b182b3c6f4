import { useQuery } from '@tanstack/react-query'
import { backendClient } from '@/lib/backend-client'
import type { Tables } from '@/lib/database.types'
import { useAuthStore } from '@/stores/auth-store'

interface PersonSummary {
  id?: string
  full_name: string | null
  username: string | null
  avatar_url: string | null
}

/** An invitation by e-mail with the workspace it leads into and its sender. */
export type EmailInviteWithWorkspace = Tables<'kb_workspace_email_invites'> & {
  inviter: PersonSummary | null
  kb_workspaces: { id: string; name: string; logo_url: string | null; slug: string } | null
}

export const myPendingInvitesKeys = {
  all: () => ['my-pending-invites'] as const,
  of: (email: string | undefined) => ['my-pending-invites', email ?? ''] as const,
}

/**
 * The signed-in person's pending, unexpired invitations, matched by their address in lower case:
 * the pending-invitations page lists them and the sidebar counts them.
 */
export function useMyPendingInvites<T = EmailInviteWithWorkspace[]>(
  select?: (invites: EmailInviteWithWorkspace[]) => T,
) {
  const email = useAuthStore((state) => state.user?.email)
  return useQuery({
    queryKey: myPendingInvitesKeys.of(email),
    queryFn: async (): Promise<EmailInviteWithWorkspace[]> => {
      if (!email) return []
      const { data, error } = await backendClient
        .from('kb_workspace_email_invites')
        .select(
          '*, kb_workspaces:workspace_id (id, name, slug, logo_url), inviter:kb_profiles!invited_by (id, full_name, username, avatar_url)',
        )
        .eq('email', email.toLowerCase())
        .eq('status', 'pending')
        .gt('expires_at', new Date().toISOString())
      if (error) throw error
      return data
    },
    select,
    enabled: !!email,
  })
}
